#pragma once
#include <cstdint>
class Client;

// The table window's handling of the messages it receives from the lobby.
void MainFormWndProc(Client& c, uint32_t msg, uint32_t wParam, uint32_t lParam);
// Carries out, in the order they came, the lobby's requests held back while
// the table was being left.
void RunHeldLobbyRequests(Client& c);
