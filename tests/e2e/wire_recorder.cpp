#include "wire_recorder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

// The pipe that wakes the reader to stop; the program must not inherit it.
bool WireRecorder::makeStopPipe() {
  return pipe(stopPipe_) == 0 && fcntl(stopPipe_[0], F_SETFD, FD_CLOEXEC) == 0 &&
         fcntl(stopPipe_[1], F_SETFD, FD_CLOEXEC) == 0;
}

WireRecorder::WireRecorder() : WireRecorder(FrameHook()) {}

WireRecorder::WireRecorder(FrameHook hook) : hook_(std::move(hook)) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0)
    return;
  const char *name = nullptr;
  if (fcntl(master, F_SETFD, FD_CLOEXEC) != 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
      (name = ptsname(master)) == nullptr) {
    close(master);
    return;
  }
  std::string path = name;
  int slave = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios settings;
  // Raw before the program opens it, so that nothing is translated even if
  // the program's own settings were missing.
  if (slave < 0 || tcgetattr(slave, &settings) != 0 ||
      (cfmakeraw(&settings), tcsetattr(slave, TCSANOW, &settings)) != 0 || !makeStopPipe()) {
    if (slave >= 0)
      close(slave);
    close(master);
    return;
  }
  master_ = master;
  slave_ = slave;
  slavePath_ = path;
  reader_ = std::thread([this] { readLoop(); });
}

WireRecorder::~WireRecorder() {
  finish();
  for (int fd : {master_, slave_, stopPipe_[0], stopPipe_[1]})
    if (fd >= 0)
      close(fd);
}

void WireRecorder::readLoop() {
  // The time stamps bound the pauses from below, so a frame must be seen the
  // moment it arrives: a late look at one frame shortens its gap to the
  // next. Where the system allows it, the reader preempts ordinary work.
  sched_param priority{};
  priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority);

  bool stopping = false;
  for (;;) {
    pollfd entries[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // Once asked to stop, read on until the line has been quiet a while:
    // the last bytes may still be on their way through the terminal layer.
    int ready = poll(entries, stopping ? 1 : 2, stopping ? 100 : -1);
    if (ready < 0 && errno == EINTR)
      continue;
    if (ready <= 0)
      return;
    if (!stopping && entries[1].revents != 0)
      stopping = true;
    if (entries[0].revents & POLLIN) {
      std::uint8_t buffer[4096];
      ssize_t n = read(master_, buffer, sizeof buffer);
      scanner_sim::Clock::time_point when = scanner_sim::Clock::now();
      if (n > 0) {
        bool hangUp = false;
        for (scanner_sim::Frame &frame : decoder_.feed(buffer, static_cast<size_t>(n), when)) {
          frames_.push_back(std::move(frame));
          if (hook_ && !hangUp)
            hangUp = hook_(frames_.back(), frames_.size());
        }
        if (hangUp) {
          close(master_);
          master_ = -1;
          hungUpAt_ = scanner_sim::Clock::now();
          return;
        }
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        return;
      }
    } else if (entries[0].revents != 0) {
      return; // hang-up or error: nothing more can arrive
    }
  }
}

std::vector<scanner_sim::Frame> WireRecorder::finish() {
  if (finished_)
    return frames_;
  finished_ = true;
  if (reader_.joinable()) {
    // Closing the write end wakes the reader as surely as a byte would.
    close(stopPipe_[1]);
    stopPipe_[1] = -1;
    reader_.join();
  }
  for (scanner_sim::Frame &frame : decoder_.finish())
    frames_.push_back(std::move(frame));
  return frames_;
}
