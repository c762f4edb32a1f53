#pragma once
class Client;

// Completes a rebuilt table once its four seats are laid: the wild tile's
// face, the wall that is left, the wild indicator on its back end, the
// face-down discards and the new wall front.
void CompleteTableRebuild(Client& c);
