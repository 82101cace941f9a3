#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

namespace platform {

// A running hash of everything that decides a frame's picture, so that a frame whose state
// hashes the same as the last drawn one need not be drawn again. Each drawable adds the fields
// its drawing reads; a field left out would show as a stale picture, which the renderer's
// verification (RenderSystem::SetVerifyingSkips) catches in tests.
class DrawStateHash {
 public:
  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Eight bytes a step: a resting race hashes a few thousand renderers a frame.
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Mix(word);
    }
    if (i < size) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, size - i);
      Mix(word ^ (std::uint64_t{size - i} << 56));
    }
  }
  // Plain values without padding: numbers, enums, glm vectors, Color, pointers.
  template <typename T>
  requires(!std::is_pointer_v<T>) void Add(const T& field) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &field, sizeof(T));
    AddBytes(bytes, sizeof(T));
  }
  // An object by its address (which one it is, not what it holds).
  template <typename T>
  void Add(const T* pointer) {
    Add(reinterpret_cast<std::uintptr_t>(pointer));
  }
  void Add(const std::string& text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
  }
  template <typename T>
  void Add(const std::optional<T>& field) {
    Add(field.has_value());
    if (field) Add(*field);
  }

  std::uint64_t value = 0xCBF29CE484222325ull;

 private:
  void Mix(std::uint64_t word) {
    value = (value ^ word) * 0x9E3779B97F4A7C15ull;
    value ^= value >> 29;
  }
};

// Stamps for drawn content that changes through operations (a shape added, pixels edited): each
// change takes a new number from one counter, so a stamp never repeats, even for a new object at
// a freed one's address.
// Atomic: pictures may be made off the main thread.
inline std::uint64_t NextDrawStamp() {
  static std::atomic<std::uint64_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace platform
