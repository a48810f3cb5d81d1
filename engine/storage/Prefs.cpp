/*
 * Puts a null check on one file-wide pointer in front of each preference call, so game code runs
 * with or without a store. Reads test the pointer directly and stay silent, while changes go
 * through Writable(), which also reports a missing store.
 */
#include "engine/storage/Prefs.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Not owned: nothing here deletes it, so unbind with Bind(nullptr) before the store is destroyed.
PreferenceStore* bound = nullptr;
bool reportedUnbound = false;

} // namespace

void Prefs::Bind(PreferenceStore* store) {
    bound = store;
    // Rearms the error: after Bind(nullptr), the next change logs once more.
    reportedUnbound = false;
}

PreferenceStore* Prefs::Current() {
    return bound;
}

PreferenceStore* Prefs::Writable() {
    if (bound == nullptr && !reportedUnbound) {
        reportedUnbound = true;
        Log::Error(NotOpenError);
    }
    return bound;
}

int Prefs::GetInt(std::string_view key, int def) {
    return bound ? bound->GetInt(key, def) : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    return bound ? bound->GetFloat(key, def) : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return bound ? bound->GetString(key, def) : std::string(def);
}

void Prefs::SetInt(std::string_view key, int value) {
    if (PreferenceStore* store = Writable()) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = Writable()) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = Writable()) store->SetString(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    return bound && bound->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = Writable()) store->DeleteKey(key);
}

void Prefs::DeleteAll() {
    if (PreferenceStore* store = Writable()) store->DeleteAll();
}

void Prefs::Save() {
    // Bypasses Writable(), so saving with nothing bound logs nothing and leaves the one report to
    // a real change.
    if (bound) bound->Save();
}

std::vector<std::string> Prefs::Keys() {
    return bound ? bound->Keys() : std::vector<std::string>{};
}

std::size_t Prefs::Count() {
    return bound ? bound->Count() : 0;
}

} // namespace engine
