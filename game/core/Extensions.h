#pragma once

#include "engine/core/Event.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Operations on lists, events and texts that the item and skill layer shares.
class Extensions {
public:
    // The keys that more than one element of the list has, each once, in the
    // order in which each key first occurs.
    template <class T, class KeyFunction>
    static auto FindDuplicates(const std::vector<T>& list, KeyFunction key) {
        using Key = std::decay_t<std::invoke_result_t<KeyFunction, const T&>>;
        std::vector<std::pair<Key, int>> counts;
        for (const T& element : list) {
            Key k = key(element);
            auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == k; });
            if (it == counts.end())
                counts.emplace_back(std::move(k), 1);
            else
                ++it->second;
        }
        std::vector<Key> duplicates;
        for (auto& [k, count] : counts)
            if (count > 1) duplicates.push_back(std::move(k));
        return duplicates;
    }

    // Whether some element occurs more than once.
    template <class T>
    static bool HasDuplicates(const std::vector<T>& list) {
        return !FindDuplicates(list, [](const T& element) { return element; }).empty();
    }

    // Takes every run-time listener off the event, then adds the action.
    template <class... Args>
    static void SetListener(engine::Event<Args...>& event,
                            std::type_identity_t<std::function<void(Args...)>> action) {
        event.RemoveAllListeners();
        event.AddListener(std::move(action));
    }

    // The whole number the text holds, or 0 when it holds none. The second
    // argument is the callers' error value, which is 0 wherever it is passed;
    // a text without a number gives 0 all the same.
    static int ToInt(std::string_view value, int errVal);

    // The text with every occurrence of `placeholder` (case-sensitive) replaced
    // by `value`, left to right; a replaced value is not searched again.
    static std::string ReplaceAll(std::string text, std::string_view placeholder, std::string_view value);
};
