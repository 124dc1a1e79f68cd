// A component that keeps rules between its fields (a slider's value inside its range) and wants to
// hear when a tool writes one of them directly through the field table, as the script driver does.
// The scene loader needs no such hook: components check what they were given in onCreate.
#pragma once
#include <string_view>

class FieldWriteObserver {
public:
    virtual ~FieldWriteObserver() = default;
    // field is the registered name of the field that was written.
    virtual void afterFieldWrite(std::string_view field) = 0;
};
