/*
 * Declares two free functions: one that may find an output kind, and one that opens a Sink of that
 * kind for a given format and buffering.
 */
#pragma once

#include "Sink.h"

#include <chrono>
#include <memory>
#include <optional>

namespace omx::audio {

// What CodecLayer::findRealOutput and CodecLayer::openSink answer.
std::optional<OutputKind> findRealOutput();
std::unique_ptr<Sink> openSink(OutputKind kind, int rate, int channels, std::chrono::milliseconds buffer,
    std::chrono::milliseconds start, int noSoundSpeed);

}  // namespace omx::audio
