/// Envelopes map a time to a value through a list of keys. Without keys they give their type's default; a time at a
/// key belongs to the segment that ends there.
#pragma once

#include "engine/base/quaternion.h"
#include "mathlib/numeric/keyframes/keys.h"

#include <variant>
#include <vector>

namespace Orvane::Motra {

using EnvelopeValue = std::variant<bool, float, double, Engine::Vector3, Engine::Quaternion>;

class IEnvelope {
public:
    virtual ~IEnvelope() = default;

    virtual EnvelopeValue Evaluate(float time) const = 0;
    /// The time of the last key.
    virtual float Length() const = 0;
};

template <class KeyType>
struct KeyList {
    std::vector<KeyType> Keys;
    Behavior PreBehave = Behavior::CONSTANT;
    Behavior PostBehave = Behavior::CONSTANT;

    float LastTime() const { return Keys.empty() ? 0 : Keys.back().Time; }
};

/// Cubic segments, for float and Engine::Vector3.
template <class K>
struct Polynomial : KeyList<Key<K>> {
    K Evaluate(float time) const;
};
using Curve = Polynomial<float>;

/// Holds the value of the key in force; true without keys.
class EnvelopeBoolean final : public IEnvelope {
public:
    bool ValueAt(float time) const;
    EnvelopeValue Evaluate(float time) const override { return ValueAt(time); }
    float Length() const override { return Keys.empty() ? 0 : Keys.back().Time; }

    std::vector<SimpleKey<bool>> Keys;
};

/// Straight lines between plain keys. With LINEAR and OFFSET, doubles extend the end segment and the other types hold.
template <class K>
class SampledEnvelope final : public IEnvelope, public KeyList<SimpleKey<K>> {
public:
    EnvelopeValue Evaluate(float time) const override;
    float Length() const override { return this->LastTime(); }
};
using EnvelopeLinearFloat = SampledEnvelope<float>;
using EnvelopeDouble = SampledEnvelope<double>;
using EnvelopeVector3 = SampledEnvelope<Engine::Vector3>;
using EnvelopeQuaternion = SampledEnvelope<Engine::Quaternion>;

template <class K>
class PolynomialEnvelope : public IEnvelope, public Polynomial<K> {
public:
    explicit PolynomialEnvelope(std::vector<Key<K>> keys = {}) { this->Keys = std::move(keys); }

    EnvelopeValue Evaluate(float time) const override { return Polynomial<K>::Evaluate(time); }
    float Length() const override { return this->LastTime(); }
};
using EnvelopeMayaFloat = PolynomialEnvelope<float>;
using EnvelopeMayaVector3 = PolynomialEnvelope<Engine::Vector3>;

/// The keys are Euler angles in degrees.
class EnvelopeMayaQuaternion final : public EnvelopeMayaVector3 {
public:
    using PolynomialEnvelope::PolynomialEnvelope;

    EnvelopeValue Evaluate(float time) const override { return Engine::Quaternion::Euler(Polynomial::Evaluate(time)); }
};

/// A vector from three curves, each with keys of its own.
class EnvelopeVec3 final : public IEnvelope {
public:
    EnvelopeVec3(Curve x, Curve y, Curve z) : X(std::move(x)), Y(std::move(y)), Z(std::move(z)) {}

    EnvelopeValue Evaluate(float time) const override;
    float Length() const override;

    Curve X, Y, Z;
};

} // namespace Orvane::Motra
