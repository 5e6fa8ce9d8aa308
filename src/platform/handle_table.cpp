/*
 * Maps handles to descriptors through a fixed array, in which an fd of -1 marks a free slot. The
 * public functions lock one mutex and then scan the slots.
 */
#include "handle_table.h"

#include <array>
#include <mutex>

namespace winapi_posix {
namespace {

struct Slot {
  int fd = -1;
};

// More ports than a program can sensibly drive at once.
constexpr std::size_t slotCount = 64;

std::mutex tableMutex;
std::array<Slot, slotCount> slots;

// Compares addresses without dereferencing handle, so a stale value does no harm. The caller must
// hold tableMutex.
Slot *findSlot(HANDLE handle) {
  for (Slot &slot : slots)
    if (static_cast<HANDLE>(&slot) == handle && slot.fd >= 0)
      return &slot;
  return nullptr;
}

} // namespace

HANDLE addPort(int fd) {
  std::lock_guard<std::mutex> lock(tableMutex);
  for (Slot &slot : slots) {
    if (slot.fd < 0) {
      slot.fd = fd;
      return &slot;
    }
  }
  return INVALID_HANDLE_VALUE;
}

int portDescriptor(HANDLE handle) {
  std::lock_guard<std::mutex> lock(tableMutex);
  Slot *slot = findSlot(handle);
  return slot ? slot->fd : -1;
}

int removePort(HANDLE handle) {
  std::lock_guard<std::mutex> lock(tableMutex);
  Slot *slot = findSlot(handle);
  if (!slot)
    return -1;
  int fd = slot->fd;
  // addPort may now give this same address to another port.
  slot->fd = -1;
  return fd;
}

} // namespace winapi_posix
