// What the design window's session tests share: a test's name from its row's
// tag, and inputs set as a user sets them, each box or input by the name the
// window gives it ("circuit", "target"), a choice by its item's text.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "design_window/inputs.h"

namespace design_window_test {

using design_window::ChoiceId;
using design_window::FieldId;
using design_window::Inputs;

inline std::string TagOf(std::string_view tag) {
    std::string name(tag);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

inline std::string& TextOf(Inputs& inputs, FieldId id) {
    return inputs.texts[static_cast<std::size_t>(id)];
}

inline int& ChoiceOf(Inputs& inputs, ChoiceId id) {
    return inputs.choices[static_cast<std::size_t>(id)];
}

// Chooses the item of box `id` whose text is `item`; false when it has none.
inline bool Choose(Inputs& inputs, ChoiceId id, std::string_view item) {
    const std::vector<design_window::ChoiceItem> items = design_window::ChoiceItems(id);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].text == item) {
            ChoiceOf(inputs, id) = static_cast<int>(i);
            return true;
        }
    return false;
}

// "name=value": the choice box `name` on its item `value`, or the text input
// `name` holding `value`. The circuit's box is set as it is, its target not
// converted: a row sets the circuit before the target.
using Settings = std::vector<std::string>;

inline void Set(Inputs& inputs, const std::string& setting) {
    const std::size_t equals = setting.find('=');
    ASSERT_NE(equals, std::string::npos) << setting;
    const std::string_view name = std::string_view(setting).substr(0, equals);
    const std::string value = setting.substr(equals + 1);
    for (const design_window::ChoiceSpec& spec : design_window::kChoices)
        if (spec.objectName == name) {
            EXPECT_TRUE(Choose(inputs, spec.id, value)) << setting;
            return;
        }
    for (const design_window::FieldSpec& spec : design_window::kFields)
        if (spec.objectName == name) {
            TextOf(inputs, spec.id) = value;
            return;
        }
    ADD_FAILURE() << "the window has no input " << name;
}

// The window's first inputs with `settings` applied in order.
inline Inputs InputsWith(const Settings& settings) {
    Inputs inputs = design_window::InitialInputs();
    for (const std::string& setting : settings) Set(inputs, setting);
    return inputs;
}

}  // namespace design_window_test
