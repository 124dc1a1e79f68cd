// The error a call to the phone's host application can raise: no host, a method or field it does
// not have, or a fault inside the host. Callers in the game catch and drop it.
#pragma once
#include <stdexcept>

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
