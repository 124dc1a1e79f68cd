// Reading a whole text file that the player or a tool pointed the game at (a scene, a prefab, a
// script): only a regular file, and only up to a size, so a device such as /dev/zero or an endless
// pipe ends in a clear message instead of taking every byte of memory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or nothing with `error` saying why in words a person can act on (without the
// file's name, which the caller puts in front).
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error);

// Bytes that would cut or garble a message on a terminal (a NUL ends a C string) written as \xNN.
std::string printable(std::string_view text);
