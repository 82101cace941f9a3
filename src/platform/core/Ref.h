#pragma once

// Object identity and the Ref handle.
//
// Every GameObject and Component owns one ObjectHandle. A Ref<T> shares that handle: it reads as
// false once the object is destroyed, yet the object's memory stays readable while any Ref holds
// its handle (the engine keeps destroyed objects in a graveyard and frees one once no Ref reaches
// it other than Refs held by destroyed objects that are themselves unreachable, or when the engine
// shuts down). That is what lets a static instance Ref keep its last values after its scene is
// unloaded.
//
// When a subtree is copied, Ref copies made inside the copy are remapped: a Ref that pointed into
// the original subtree points at the matching copy (see RefRemapScope).

#include <cassert>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Object;

struct ObjectHandle {
  Object* object = nullptr;  // null once the memory is freed
  bool isAlive = true;       // false from the moment the object is destroyed
};

// The common base of GameObject and Component.
class Object {
 public:
  Object() : objectHandle(std::make_shared<ObjectHandle>()) { objectHandle->object = this; }
  // A copy is a new object with its own identity.
  Object(const Object&) : objectHandle(std::make_shared<ObjectHandle>()) { objectHandle->object = this; }
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() {
    objectHandle->object = nullptr;
    objectHandle->isAlive = false;
  }

  bool isAlive() const { return objectHandle->isAlive; }
  const std::shared_ptr<ObjectHandle>& handle() const { return objectHandle; }
  // Number of Refs that point at this object.
  long refCount() const { return objectHandle.use_count() - 1; }

 protected:
  // Used by the engine when it builds a copy whose handle was handed out before construction.
  void AdoptHandle(std::shared_ptr<ObjectHandle> preset) {
    objectHandle->object = nullptr;
    objectHandle = std::move(preset);
    objectHandle->object = this;
    objectHandle->isAlive = true;
  }
  void MarkDestroyed() { objectHandle->isAlive = false; }

 private:
  std::shared_ptr<ObjectHandle> objectHandle;
  friend class Engine;
  friend class GameObject;
};

// What copying a Ref does on this thread while one of the scopes below lives; with none, a copy
// shares its source's handle. One rule at a time, so a copy checks one pointer.
class RefCopyRule {
 public:
  RefCopyRule(const RefCopyRule&) = delete;
  RefCopyRule& operator=(const RefCopyRule&) = delete;

  static const std::shared_ptr<ObjectHandle>& Apply(const std::shared_ptr<ObjectHandle>& handle) {
    return active == nullptr ? handle : active->ApplyHere(handle);
  }

 protected:
  using Map = std::unordered_map<const ObjectHandle*, std::shared_ptr<ObjectHandle>>;
  RefCopyRule(const Map* remapping, std::vector<const ObjectHandle*>* capturing)
      : remap(remapping), capture(capturing), previous(active) {
    active = this;
  }
  ~RefCopyRule() { active = previous; }

 private:
  const std::shared_ptr<ObjectHandle>& ApplyHere(const std::shared_ptr<ObjectHandle>& handle) const {
    if (capture != nullptr) {
      if (handle) {
        capture->push_back(handle.get());
      }
      return unset;
    }
    if (handle) {
      auto it = remap->find(handle.get());
      if (it != remap->end()) {
        return it->second;
      }
    }
    return handle;
  }

  static inline thread_local const RefCopyRule* active = nullptr;
  static inline const std::shared_ptr<ObjectHandle> unset;
  const Map* remap;
  std::vector<const ObjectHandle*>* capture;
  const RefCopyRule* previous;
};

// While a RefRemapScope lives on this thread, copying a Ref whose handle is in its map yields a
// Ref to the mapped handle instead. The engine uses it while copying a subtree.
class RefRemapScope : public RefCopyRule {
 public:
  using Map = RefCopyRule::Map;
  explicit RefRemapScope(const Map& map) : RefCopyRule(&map, nullptr) {}
};

// While a RefCaptureScope lives on this thread, copying a Ref records its target's handle and
// yields an unset Ref. Copying a component under one lists every Ref the component owns (members,
// containers, stored calls) without the copy holding any of them; the engine learns that way which
// destroyed objects only destroyed objects refer to.
class RefCaptureScope : public RefCopyRule {
 public:
  explicit RefCaptureScope(std::vector<const ObjectHandle*>& into) : RefCopyRule(nullptr, &into) {}
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
  Ref(T* object) : handle(object != nullptr ? object->handle() : nullptr) {}  // NOLINT
  Ref(const Ref& other) : handle(RefCopyRule::Apply(other.handle)) {}
  Ref(Ref&& other) noexcept : handle(std::move(other.handle)) {}
  template <typename U>
  Ref(const Ref<U>& other) : handle(RefCopyRule::Apply(other.rawHandle())) {  // NOLINT
    static_assert(std::is_base_of_v<T, U>, "Ref<U> converts only to a Ref of a base class");
  }

  Ref& operator=(const Ref& other) {
    handle = RefCopyRule::Apply(other.handle);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    handle = std::move(other.handle);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    handle.reset();
    return *this;
  }

  // False when unset or when the target was destroyed.
  explicit operator bool() const { return handle && handle->isAlive; }
  bool isSet() const { return handle != nullptr; }

  // The target, readable even after it was destroyed, for as long as this Ref holds it.
  T* Get() const { return handle ? static_cast<T*>(handle->object) : nullptr; }
  T* operator->() const {
    T* object = Get();
    assert(object != nullptr && "dereferencing an unset Ref");
    return object;
  }
  T& operator*() const { return *operator->(); }

  // Cast to a derived type; an unset Ref when the target is not a U.
  template <typename U>
  Ref<U> As() const {
    Ref<U> result;
    if (auto* typed = dynamic_cast<U*>(static_cast<Object*>(Get()))) {
      result = Ref<U>(typed);
    }
    return result;
  }

  const std::shared_ptr<ObjectHandle>& rawHandle() const { return handle; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.handle == b.handle; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<ObjectHandle> handle;
};

}  // namespace platform
