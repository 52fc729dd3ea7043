/// Questions and commands to an application that embeds this one. None does here, so the answers are neutral unless
/// an implementation is installed.
#pragma once

#include <memory>
#include <string>

namespace Orvane::SSystem {

class IExternalFunctions {
public:
    virtual ~IExternalFunctions() = default;

    /// Of the start-up, from 0 to 1.
    virtual void SetProgress(float progress) = 0;
    virtual bool PlanetariumLaunch() = 0;
    /// The one body to show; empty for the whole solar system.
    virtual std::string TargetPlanet() = 0;
    virtual void ShowSinglePlanetModeAlert() = 0;
    virtual std::string ShowSaveFileDialog() = 0;
    virtual bool HasMemoryWarning() = 0;
};

class ExternalFunctionsNull : public IExternalFunctions {
public:
    void SetProgress(float) override {}
    bool PlanetariumLaunch() override { return false; }
    std::string TargetPlanet() override { return {}; }
    void ShowSinglePlanetModeAlert() override {}
    std::string ShowSaveFileDialog() override { return {}; }
    bool HasMemoryWarning() override { return false; }
};

class ExternalFunctions {
public:
    /// For the rest of the run.
    static void Install(std::unique_ptr<IExternalFunctions> implementation) { Impl() = std::move(implementation); }

    static void SetProgress(float progress) { Impl()->SetProgress(progress); }
    static bool PlanetariumLaunch() { return Impl()->PlanetariumLaunch(); }
    static std::string TargetPlanet() { return Impl()->TargetPlanet(); }
    static void ShowSinglePlanetModeAlert() { Impl()->ShowSinglePlanetModeAlert(); }
    static std::string ShowSaveFileDialog() { return Impl()->ShowSaveFileDialog(); }
    static bool HasMemoryWarning() { return Impl()->HasMemoryWarning(); }

private:
    static std::unique_ptr<IExternalFunctions>& Impl();
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeExternalFunctionsParts();

} // namespace Orvane::SSystem
