#pragma once
class Client;

// Puts the hand list and the score board away.
void HideResultBoards(Client& c);
