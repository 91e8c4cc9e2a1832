#pragma once
// The room hall.
#include <string>

class Hall {
public:
    // Coin balance taken by the hall when it was created; "0" until then.
    static std::string initgoldnumber;
};
