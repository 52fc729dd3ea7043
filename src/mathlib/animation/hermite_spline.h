/// An eased progress from 0 to 1, read against the engine's clock: two cubic Hermite segments that meet at the share
/// `weightTime` of the duration, at the progress `weight`. A restart keeps the present rate, so retargeting is smooth.
#pragma once

namespace Orvane::MathLib {

class HermiteSpline {
public:
    /// `duration` is in seconds and positive; `weightTime` lies strictly between 0 and 1.
    HermiteSpline(float duration, float weightTime, float weight)
        : _duration(duration), _weightTime(weightTime), _weight(weight) {}

    bool IsActive() const { return _timeBegin != _timeEnd; }
    /// Reading the end makes the spline idle. An idle one reads as if it had started with the application.
    float GetValue();
    /// Starts again now; answers the progress that the old transition had reached.
    float Change();
    void Reset() { _timeBegin = _timeEnd = 0; }

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

private:
    struct Sample {
        float progress = 0;
        /// Progress per second.
        float rate = 0;
    };

    float TimeShare(float length) const;
    Sample At(float timeShare, float length) const;

    double _timeBegin = 0, _timeEnd = 0;
    float _duration;
    /// The rate at the start.
    float _startDT = 0;
    float _weightTime;
    /// The progress at the joint, and also the rate there.
    float _weight;
};

} // namespace Orvane::MathLib
