/*
 * Turns the standing pieces into JSON text under one preference key and rebuilds them from it.
 * Save walks BuildingSystem::LivePieces and writes id, position and rotation; Load looks each id
 * up in the BuildManager and instantiates that catalogue piece, so everything else about a piece
 * comes from the catalogue. When there is stored data, a build manager has to exist by the time
 * Start loads it, or an error is logged and nothing is placed. Load adds to what already stands
 * and removes nothing.
 */
#include "platform/building/BuildStorage.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "platform/building/BuildManager.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform::building {

namespace {
engine::Ref<BuildStorage> instance;

using Json = nlohmann::json;

// Reads a list of exactly N numbers, whole or fractional. A failed check throws invalid_argument
// with the text that Load logs: for N = 3, a position of [1, 2] has size 2 and gives "field
// 'position' must be three numbers".
template <std::size_t N>
std::array<float, N> Numbers(const Json& entry, const char* field) {
    const char* count = N == 3 ? "three" : "four";
    // The const operator[] of nlohmann json requires the key to be present, so this test has to
    // come before the lookup.
    if (!entry.contains(field)) throw std::invalid_argument(std::string("field '") + field + "' is missing");
    const Json& v = entry[field];
    if (!v.is_array() || v.size() != N)
        throw std::invalid_argument(std::string("field '") + field + "' must be " + count + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!v[i].is_number())
            throw std::invalid_argument(std::string("field '") + field + "' must be " + count + " numbers");
        out[i] = v[i].get<float>();
    }
    return out;
}
} // namespace

void BuildStorage::Reflect(engine::TypeBuilder<BuildStorage>& t) {
    t.Field("storageKey", &BuildStorage::storageKey);
    t.Field("loadOnStart", &BuildStorage::loadOnStart);
    t.Method("Save", &BuildStorage::Save);
}

ENGINE_REGISTER(BuildStorage)

BuildStorage* BuildStorage::Instance() {
    return instance.Get();
}

void BuildStorage::Awake() {
    instance = this;
}

void BuildStorage::Start() {
    if (loadOnStart) Load();
}

void BuildStorage::OnDestroy() {
    // A storage that woke later may hold the slot by now. If A wakes, then B, destroying A leaves
    // B as the instance.
    if (instance.Get() == this) instance.Reset();
}

bool BuildStorage::HasStoredPieces() const {
    return engine::Prefs::HasKey(storageKey);
}

void BuildStorage::DeleteStoredPieces() {
    engine::Prefs::DeleteKey(storageKey);
}

void BuildStorage::Save() {
    Json list = Json::array();
    for (const Piece* piece : BuildingSystem::LivePieces()) {
        if (piece->State() == PieceState::Preview) continue;
        const engine::Vector3 p = piece->Object().Position();
        const engine::Quaternion r = piece->Object().Rotation();
        // The order x, y, z, w has to match r[0] to r[3], which Load hands to the quaternion.
        list.push_back(
            {{"id", piece->id}, {"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z, r.w}}});
    }
    engine::Prefs::SetString(storageKey, Json{{"pieces", std::move(list)}}.dump());
}

int BuildStorage::Load() {
    if (!HasStoredPieces()) return 0;
    const std::string where = "BuildStorage: preference '" + storageKey + "'";
    Json stored;
    try {
        stored = Json::parse(engine::Prefs::GetString(storageKey));
    } catch (const Json::parse_error& e) {
        engine::Log::Error(where + " is not JSON (" + e.what() + "); no piece is placed");
        return 0;
    }
    if (!stored.is_object() || !stored.contains("pieces") || !stored["pieces"].is_array()) {
        engine::Log::Error(where + ": field 'pieces' must be a list; no piece is placed");
        return 0;
    }
    const BuildManager* manager = BuildManager::Instance();
    if (!manager) {
        engine::Log::Error(where + ": there is no build manager to take the pieces from; no piece is placed");
        return 0;
    }
    int placed = 0;
    const Json& pieces = stored["pieces"];
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string entry = where + ", piece " + std::to_string(i);
        // The id, both number lists and the catalogue entry are checked before Instantiate, so an
        // entry that fails them leaves no half-built copy behind. The checks throw
        // invalid_argument because that is the type caught below; nlohmann's own exceptions do not
        // derive from it and would end the whole load.
        try {
            const Json& e = pieces[i];
            if (!e.is_object()) throw std::invalid_argument("not an object");
            // A JSON 3 passes, while 3.0 and "3" are refused.
            if (!e.contains("id") || !e["id"].is_number_integer())
                throw std::invalid_argument("field 'id' must be a whole number");
            const int id = e["id"].get<int>();
            const std::array<float, 3> p = Numbers<3>(e, "position");
            const std::array<float, 4> r = Numbers<4>(e, "rotation");
            const Piece* entryPiece = manager->GetPieceById(id);
            if (!entryPiece)
                throw std::invalid_argument("field 'id': the catalogue has no piece " + std::to_string(id));
            engine::Quaternion rotation(r[0], r[1], r[2], r[3]);
            engine::SceneObject* copy =
                engine::Instantiate(entryPiece->Object(), {p[0], p[1], p[2]}, rotation);
            copy->SetName(entryPiece->Object().Name());
            copy->GetComponent<Piece>()->ChangeState(PieceState::Placed);
            ++placed;
        } catch (const std::invalid_argument& ex) {
            engine::Log::Error(entry + ": " + ex.what() + "; skipped");
        }
    }
    return placed;
}

} // namespace platform::building
