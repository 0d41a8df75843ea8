# Sourced: start_pipe_sound_server FOLDER starts a PulseAudio daemon of its
# own in FOLDER, whose only sink writes what it plays into FOLDER/sink.pipe
# (16-bit stereo at 44.1 kHz, at the pace of the system clock), sets
# pulsepid, and waits for its socket and pipe.
start_pipe_sound_server() {
  HOME=$1 XDG_RUNTIME_DIR=$1 pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=no --log-target=file:"$1/log" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$1/native" \
    --load="module-pipe-sink file=$1/sink.pipe format=s16le rate=44100 channels=2 use_system_clock_for_timing=yes" &
  pulsepid=$!
  for _ in $(seq 100); do [ -S "$1/native" ] && [ -p "$1/sink.pipe" ] && break; sleep 0.1; done
}
