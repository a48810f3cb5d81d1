#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}
class ScriptableItem;

// An item as a value: the name of its definition and the definition's
// localisation term of the display name, copied when the value was made. Two
// items are equal when both texts are equal; the default value has neither
// (and equals only another default value).
struct Item {
    std::optional<std::string> name;
    std::optional<std::string> term_Name;

    Item() = default;
    explicit Item(const ScriptableItem& data);

    // The name as text ("" when absent).
    const std::string& Name() const;

    // The definition named by `name`; raises engine::NotFoundError when there is none.
    const ScriptableItem& data() const;
    // The definition's values, read through data() on each call.
    int maxStack() const;
    int buyPrice() const;
    long long sellPrice() const;
    bool sellable() const;
    const std::shared_ptr<engine::Sprite>& image() const;
    // The most derived tooltip of the definition.
    std::string ToolTip() const;

    friend bool operator==(const Item&, const Item&) = default;
};
