#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when game code uses a reference whose target is missing or destroyed.
// The engine catches it at the callback boundary, logs it and runs the next callback.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a name-addressed definition or resource does not exist.
class NotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when content (a scene, template or asset file) cannot be loaded. The
// message names the file, the object path and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised at start-up when the persistent data folder cannot be used: it cannot
// be created, is not a folder, cannot be written, is in use by another run, or
// its preference store cannot be opened for writing. The message names the
// folder and the reason; the run stops before anything is written.
class DataFolderError : public std::runtime_error {
public:
    DataFolderError(const std::string& folder, const std::string& reason)
        : std::runtime_error("data folder " + folder + " cannot be used: " + reason) {}
};

} // namespace engine
