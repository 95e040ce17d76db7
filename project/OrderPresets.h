#pragma once
// Named order presets (the three order lists a user saved for reuse with
// another table), kept per user in the program's settings.

#include <QList>
#include <QString>

#include <optional>

class QSettings;

namespace quvelin::project {

struct OrderPreset {
    QString name;
    QString initials, finals, tones; // as the order panes held them

    friend bool operator==(const OrderPreset&, const OrderPreset&) = default;
};

class OrderPresets {
public:
    // The presets live in `settings`, which must outlive this object.
    explicit OrderPresets(QSettings& settings);

    QList<OrderPreset> All() const; // in the order they were first saved
    std::optional<OrderPreset> Find(const QString& name) const;
    // Adds the preset, or replaces the one of the same name in its place.
    void Save(const OrderPreset& preset);
    void Remove(const QString& name);

private:
    void Store(const QList<OrderPreset>& presets);
    QSettings& settings_;
};

} // namespace quvelin::project
