#pragma once

namespace platform {

// Runtime state that a copied component must not share (Box2D bodies, fixtures, joints): the copy
// of an object starts from a default T and builds its own when it is enabled.
template <typename T>
struct FreshOnCopy {
  T value{};

  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }

  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
};

}  // namespace platform
