/// Memoizers of a function of an object and a parameter, such as a body and a date.
#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Orvane::MathLib {

template <class O, class T, class R>
class ICacheData {
public:
    virtual ~ICacheData() = default;

    virtual R CachedData(const O& object, const T& param) = 0;
    /// Always computes.
    virtual R Data(const O& object, const T& param) const = 0;
    /// Computes, keeps the result, and answers whether it differs from the one kept before.
    virtual bool IsNew(const O& object, const T& param) = 0;
};

/// Keeps one result for the last parameter, whatever the object.
template <class O, class T, class R>
class Cache final : public ICacheData<O, T, R> {
public:
    explicit Cache(std::function<R(const O&, const T&)> func) : _func(std::move(func)) {}

    R CachedData(const O& object, const T& param) override {
        if (_param != param) {
            _result = Data(object, param);
            _param = param;
        }
        return _result;
    }
    R Data(const O& object, const T& param) const override { return _func(object, param); }
    bool IsNew(const O& object, const T& param) override {
        const R result = Data(object, param);
        return std::exchange(_result, result) != result;
    }

private:
    std::optional<T> _param;
    std::function<R(const O&, const T&)> _func;
    R _result{};
};

/// Keeps a result for each object, until the parameter changes.
template <class O, class T, class R>
class CacheEx {
public:
    explicit CacheEx(std::function<R(const O&, const T&)> func) : _func(std::move(func)) {}

    R CachedData(const O& object, const T& param) {
        if (std::exchange(_param, param) != param)
            Invalidate();
        const auto found = _results.find(object);
        return found != _results.end() ? found->second : _results.emplace(object, Data(object, param)).first->second;
    }
    R Data(const O& object, const T& param) const { return _func(object, param); }
    bool IsNew(const O& object, const T& param) {
        const R result = Data(object, param);
        const auto [kept, added] = _results.try_emplace(object, result);
        return added || std::exchange(kept->second, result) != result;
    }
    void Invalidate() { _results.clear(); }

private:
    T _param{};
    std::function<R(const O&, const T&)> _func;
    std::unordered_map<O, R> _results;
};

} // namespace Orvane::MathLib
