/*
 * Ties a GL name to the device run that created it. Once that run's device is gone, Name() answers
 * 0 and the destructor deletes nothing, so a stale number cannot delete an object of a later run.
 */
#include "engine/graphics/gl/object.h"

#include "engine/graphics/gl/device.h"

#include <utility>

namespace Engine::Gl {

Object::Object(Kind kind) : _kind(kind), _name(Device::Current()->Create(kind)), _run(Device::Current()->Run()) {}

Object::Object(Object&& other) noexcept : _kind(other._kind), _name(std::exchange(other._name, 0)), _run(other._run) {}

// The swap leaves the old name with `other`, whose destructor deletes it.
Object& Object::operator=(Object&& other) noexcept {
    std::swap(_kind, other._kind);
    std::swap(_name, other._name);
    std::swap(_run, other._run);
    return *this;
}

Object::~Object() {
    if (Name() != 0)
        Device::Current()->Delete(_kind, _name);
}

unsigned Object::Name() const {
    const Device* device = _name != 0 ? Device::Current() : nullptr;
    return device && device->Run() == _run ? _name : 0;
}

} // namespace Engine::Gl
