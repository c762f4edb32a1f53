#pragma once
class Client;

// Creates and places the table window's controls at start-up.
void InitTableLayout(Client& c);
