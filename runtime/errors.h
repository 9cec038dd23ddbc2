#pragma once

#include <stdexcept>
#include <string>

// Raised where a floating-point value cannot become a 64-bit integer (not finite, out of range).
class InvalidOpError : public std::runtime_error
{
public:
    InvalidOpError() : std::runtime_error("Invalid floating point operation") {}
};

// Raised when a text cannot be read as a number.
class ConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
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
