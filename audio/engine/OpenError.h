#pragma once

namespace omx::audio {

// Why a file or stream did not open, as far as the decoders can tell.
enum class OpenError {
    None,
    NotFound,  // no such file, or a server that answers 404
    NoAccess,  // the file may not be read, or the server refuses it
    NotSupported,  // no decoder knows what the bytes are
    Damaged,  // a decoder knows the format but cannot read this file
    Network,  // the server cannot be reached or the connection failed
};

}  // namespace omx::audio
