/// Preferences with named containers. Without a name a call works on the engine's store, which is flushed by Save.
/// A named container is a file of its own, written at every change. A name that could leave the folder throws
/// std::invalid_argument. Main thread only.
#pragma once

#include <string>

namespace Orvane::PlayerPrefsEx {

/// True only for a stored 1.
bool GetBool(std::string_view key, bool fallback = false, std::string_view container = {});
int GetInt(std::string_view key, int fallback = 0, std::string_view container = {});
float GetFloat(std::string_view key, float fallback = 0, std::string_view container = {});
std::string GetString(std::string_view key, std::string_view fallback = {}, std::string_view container = {});
bool HasKey(std::string_view key, std::string_view container = {});

void SetBool(std::string_view key, bool value, std::string_view container = {});
void SetInt(std::string_view key, int value, std::string_view container = {});
void SetFloat(std::string_view key, float value, std::string_view container = {});
void SetString(std::string_view key, std::string_view value, std::string_view container = {});
void DeleteKey(std::string_view key, std::string_view container = {});
void DeleteAll(std::string_view container = {});
void Save(std::string_view container = {});

/// Makes what this file keeps for a run; the run's list calls it.
void MakePlayerPrefsExParts();

} // namespace Orvane::PlayerPrefsEx
