/*
 * Reads a whole regular file within a size limit and makes message text printable. Reading
 * failures come back as nullopt plus a reason, while DataError passes its message through
 * printable for every class derived from it.
 */
#include "platform/TextFile.h"

#include "platform/TypeDesc.h"

#include <cstdio>
#include <fstream>
#include <new>

namespace fs = std::filesystem;

std::optional<std::string> readTextFile(const fs::path& file, std::uintmax_t maxBytes, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = "cannot be read (missing or no permission)";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = "is a directory, not a file";
        return std::nullopt;
    }
    // The type is settled before the file is opened, because opening a pipe can block until
    // something writes to it.
    if (!fs::is_regular_file(status)) {
        error = "is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot be read: " + ec.message();
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                " this game reads";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read (missing or no permission)";
        return std::nullopt;
    }
    try {
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // A file that shrank after its size was taken is cut to the bytes really read, not padded
        // with NULs.
        text.resize(static_cast<size_t>(in.gcount()));
        // A file that grew while it was read is read no further than its size said.
        return text;
    } catch (const std::bad_alloc&) {
        error = "is too large to read into memory";
        return std::nullopt;
    }
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test
        // below 0x20; unsigned, they go through unchanged. Byte 27 becomes \x1b, four characters
        // plus the NUL in buf.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\n' && c != '\t') {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

DataError::DataError(const std::string& message) : std::runtime_error(printable(message)) {}
