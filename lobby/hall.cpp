#include "lobby/hall.h"

std::string Hall::initgoldnumber = "0";
