/*
 * Gives components access to their object and engine, and passes delayed calls and routines to the
 * engine's scheduler, identified by the component's handle. It also keeps a table, shared by all
 * components, of the per-frame hooks each concrete type leaves empty. An empty default hook
 * records itself there when it runs, and other components of that type pick the knowledge up when
 * they merge. Most calls go through the owner, so they need a component that is attached to an
 * object.
 */
#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Per-frame hooks each component type leaves alone, learnt the first time one of its components
// reaches the empty default. Virtual dispatch depends on the type only, so this holds for every
// component of that type.
std::unordered_map<std::type_index, unsigned char>& UnusedHooksByType() {
  static std::unordered_map<std::type_index, unsigned char> table;
  return table;
}

}  // namespace

void Component::NoteUnusedHook(unsigned char hook) {
  unusedHooks |= hook;
  // typeid of *this names the concrete class, not Component. An override must therefore not call
  // the empty base hook, or it would mark its own type as not using it.
  unsigned char& ofType = UnusedHooksByType()[std::type_index(typeid(*this))];
  if ((ofType & hook) == 0) {
    ofType |= hook;
    // Counts only new knowledge, so repeated reports do not force other components to look the
    // table up again.
    ++unusedHooksLearnt;
  }
}

void Component::MergeUnusedHooksOfType() {
  // The counter starts at 1 and a component's mark at 0, so the first merge always does the
  // lookup.
  if (unusedHooksMergedAt != unusedHooksLearnt) {
    unusedHooks |= UnusedHooksOfType(*this);
    unusedHooksMergedAt = unusedHooksLearnt;
  }
}

unsigned char Component::UnusedHooksOfType(const Component& component) {
  const auto& table = UnusedHooksByType();
  auto found = table.find(std::type_index(typeid(component)));
  return found == table.end() ? 0 : found->second;
}

// Owner, lifecycle flags and learnt hooks keep their defaults, so a copy starts unattached and not
// yet awoken, whatever state the source is in.
Component::Component(const Component& other) : Object(other), isEnabled(other.isEnabled), cloner(other.cloner) {}

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }
const std::string& Component::name() const { return owner->name(); }
Engine& Component::engine() const { return owner->engine(); }

bool Component::isActiveAndEnabled() const {
  return isEnabled && owner != nullptr && owner->activeInHierarchy() && isAlive();
}

void Component::SetEnabled(bool value) {
  if (value == isEnabled) {
    return;
  }
  // Set before the engine is told, so code run by the notification already sees the new state.
  // Without an owner only the flag changes.
  isEnabled = value;
  if (owner != nullptr) {
    owner->engine().NotifyComponentEnabled(*this, value);
  }
}

void Component::Invoke(const std::string& operationName, double delayS, std::function<void()> operation) {
  engine().scheduler().Schedule(handle(), operationName, delayS, std::move(operation));
}

void Component::CancelInvoke(const std::string& operationName) {
  engine().scheduler().Cancel(handle().get(), operationName);
}

void Component::CancelInvoke() { engine().scheduler().CancelAll(handle().get()); }

bool Component::IsInvoking(const std::string& operationName) const {
  return engine().scheduler().IsPending(handle().get(), operationName);
}

void Component::StartCoroutine(const std::string& routineName, Routine routine) {
  // The enabled flag is not consulted: a disabled component on an active object can still start
  // routines.
  if (owner == nullptr || !owner->activeInHierarchy() || !isAlive()) {
    // A routine would end at once with its inactive object; say so instead of starting it.
    Log::Warning("routine '" + routineName + "' not started: object '" + name() + "' is inactive");
    return;
  }
  engine().scheduler().Start(handle(), routineName, std::move(routine));
}

void Component::StopCoroutine(const std::string& routineName) {
  engine().scheduler().Stop(handle().get(), routineName);
}

void Component::StopAllCoroutines() { engine().scheduler().StopAll(handle().get()); }

bool Component::IsCoroutineRunning(const std::string& routineName) const {
  return engine().scheduler().IsRunning(handle().get(), routineName);
}

}  // namespace platform
