#pragma once

#include <chrono>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

namespace omx {

// What a later start of the player sends to the first one over the per-user
// socket: a 4-byte big-endian length and that many bytes of command line. A
// length of 0 asks the first instance to bring its window to the front. The
// receiver answers one byte once it has handled the message.
inline constexpr uint32_t kMaxInstanceMessage = 64 * 1024;
inline constexpr char kInstanceMessageHandled = 1;
// How long either side waits for the other.
inline constexpr std::chrono::milliseconds kInstanceTimeout { 3000 };

// Both sides talk only to processes of the same user.
inline bool peerIsThisUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace omx
