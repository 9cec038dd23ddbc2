#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// Raised where a floating-point value cannot become a 64-bit integer (not finite, out of range).
class InvalidOpError : public std::runtime_error
{
public:
    InvalidOpError() : std::runtime_error("Invalid floating point operation") {}
};

// Raised when a text cannot be read as a number. Besides its message it carries the message as
// the pupil is shown it (UTF-8), which may differ in how it writes the text.
class ConvertError : public std::runtime_error
{
public:
    explicit ConvertError(const std::string &message) : ConvertError(message, message) {}
    ConvertError(const std::string &message, std::string shown)
        : std::runtime_error(message), shownMessage(std::move(shown))
    {
    }
    const char *shown() const noexcept { return shownMessage.c_str(); }

private:
    std::string shownMessage;
};

// Raised when a file cannot be opened or read.
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raised when a library the program loads on first use cannot be loaded.
class LibraryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
