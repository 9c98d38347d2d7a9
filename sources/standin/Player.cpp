#include "Game/Kestrane/Player.h"

Player* Player::currentPlayer = nullptr;
