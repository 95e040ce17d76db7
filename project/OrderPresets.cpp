/*
 * Stores named presets as one compact JSON array under a single settings key. Every change reads
 * the whole list through All, edits it in memory and writes all of it back through Store. New
 * names go at the end, so the stored order is the order of first saves.
 */
#include "project/OrderPresets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace quvelin::project {

namespace {
const QString kKey = QStringLiteral("orderPresets");
}

OrderPresets::OrderPresets(QSettings& settings) : settings_(settings) {}

QList<OrderPreset> OrderPresets::All() const
{
    // One JSON value, so that any name (slashes, spaces, any script) is a
    // name and not a settings path.
    QList<OrderPreset> presets;
    // A missing or unparsable value gives an empty array and so no presets.
    const QJsonArray array = QJsonDocument::fromJson(settings_.value(kKey).toByteArray()).array();
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        // Entries without a name are skipped, and so are entries that are not objects.
        if (name.isEmpty())
            continue;
        presets.append({name, o.value(QStringLiteral("initials")).toString(),
                        o.value(QStringLiteral("finals")).toString(), o.value(QStringLiteral("tones")).toString()});
    }
    return presets;
}

std::optional<OrderPreset> OrderPresets::Find(const QString& name) const
{
    // Reads the settings afresh on each call, and the first match wins.
    for (const OrderPreset& p : All())
        if (p.name == name)
            return p;
    return std::nullopt;
}

void OrderPresets::Save(const OrderPreset& preset)
{
    QList<OrderPreset> presets = All();
    bool replaced = false;
    // There is no break, so every stored entry of that name is replaced.
    for (OrderPreset& p : presets)
        if (p.name == preset.name) {
            p = preset;
            replaced = true;
        }
    if (!replaced)
        presets.append(preset);
    Store(presets);
}

void OrderPresets::Remove(const QString& name)
{
    QList<OrderPreset> presets = All();
    // An unknown name writes the list back unchanged.
    presets.removeIf([&](const OrderPreset& p) { return p.name == name; });
    Store(presets);
}

void OrderPresets::Store(const QList<OrderPreset>& presets)
{
    QJsonArray array;
    for (const OrderPreset& p : presets)
        array.append(QJsonObject{{QStringLiteral("name"), p.name},
                                 {QStringLiteral("initials"), p.initials},
                                 {QStringLiteral("finals"), p.finals},
                                 {QStringLiteral("tones"), p.tones}});
    settings_.setValue(kKey, QJsonDocument(array).toJson(QJsonDocument::Compact));
    // Flushes at once, so the change reaches storage without waiting for QSettings.
    settings_.sync();
}

} // namespace quvelin::project
