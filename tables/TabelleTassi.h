#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace tabelle {

// What differs between the three rate tables. The name is the table's and,
// with ".rsd", its file's.
struct TabellaTassi {
    QString nome;
    QString titolo;            // viewer title and editor heading
    std::string_view patternTasso; // shown and stored rate
    int decimali;              // decimals the editor accepts
};

// The settings of "TassoLeg", "PRate" or "TSconto"; nullopt for any other
// name, which then never reaches a query.
std::optional<TabellaTassi> tabellaTassi(const QString& nome);

} // namespace tabelle
