/*
 * Builds the 预设 tool button and its menu, saves the tab's three order texts as a named preset in
 * the user's settings, and applies a preset to the loaded tables. The apply submenu is rebuilt
 * each time it is about to show, so presets saved in the meantime appear. Each entry captures its
 * preset's name and calls ApplyPreset with it. Applying fits each of the three lists to the
 * distinct items of the matching loaded column and reports how many were kept, dropped and added.
 */
#include "ui/PresetButtons.h"

#include "core/Inventory.h"
#include "core/OrderPreset.h"
#include "core/SortOrders.h"
#include "project/OrderPresets.h"
#include "ui/MessageBox.h"
#include "ui/MethodTab.h"
#include "ui/QtText.h"

#include <QInputDialog>
#include <QMenu>

namespace quvelin::ui {

namespace {

// The distinct items of a loaded column, in order of first occurrence.
Column InventoryOf(const Column& loaded)
{
    Column copy = loaded;
    return CollectDistinct(copy, loaded);
}

QString Listed(const Column& items)
{
    // At most 12 items are named and a longer list ends with an ellipsis: 15 items show the first
    // 12, then "…".
    constexpr size_t kShown = 12;
    QStringList list;
    for (size_t i = 0; i < items.size() && i < kShown; ++i)
        list << ToQString(items[i]);
    if (items.size() > kShown)
        list << QStringLiteral("…");
    return list.join(QLatin1Char(' '));
}

} // namespace

PresetButtons::PresetButtons(MethodTab& tab, QWidget* parent) : QToolButton(parent), tab_(tab)
{
    setObjectName(QStringLiteral("presetBtn"));
    setText(tr("预设"));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    QAction* save = menu->addAction(tr("保存为预设…"));
    save->setObjectName(QStringLiteral("savePresetMei"));
    presets_ = menu->addMenu(tr("应用预设"));
    presets_->setObjectName(QStringLiteral("applyPresetMei"));
    setMenu(menu);
    connect(save, &QAction::triggered, this, &PresetButtons::SaveAsPreset);
    connect(presets_, &QMenu::aboutToShow, this, &PresetButtons::FillMenu);
}

void PresetButtons::FillMenu()
{
    presets_->clear();
    const auto presets = project::OrderPresets(settings_).All();
    if (presets.isEmpty())
        presets_->addAction(tr("（无）"))->setEnabled(false);
    for (const project::OrderPreset& preset : presets)
        connect(presets_->addAction(preset.name), &QAction::triggered, this,
                [this, name = preset.name] { ApplyPreset(name); });
}

void PresetButtons::SaveAsPreset()
{
    project::OrderPresets presets(settings_);
    QStringList names;
    for (const project::OrderPreset& preset : presets.All())
        names << preset.name;
    QString name;
    if (NameHook::Active()) {
        name = NameHook::Call(names);
    } else {
        bool ok = false;
        // The existing names are offered for picking, which replaces that preset. The list is
        // editable (true) with no current item (-1), so a new name can be typed.
        name = QInputDialog::getItem(window(), tr("保存为预设"), tr("预设的名称（同名的预设被替换）："), names, -1,
                                     true, &ok);
        // On cancel the name is cleared, and the empty check below turns that into doing nothing.
        // After trimming, a name made only of spaces is treated the same way.
        if (!ok)
            name.clear();
    }
    name = name.trimmed();
    if (name.isEmpty())
        return;
    const auto texts = tab_.OrderTexts();
    presets.Save({name, texts[0], texts[1], texts[2]});
}

bool PresetButtons::ApplyPreset(const QString& name)
{
    const auto preset = project::OrderPresets(settings_).Find(name);
    if (!preset)
        return false;
    const QString texts[3] = {preset->initials, preset->finals, preset->tones};
    const Column* loaded[3] = {&Tables.ShengArray, &Tables.YunArray, &Tables.DiaoArray};
    // Only YunArray is checked to tell whether nothing has been loaded yet.
    if (Tables.YunArray.empty()) {
        // Nothing loaded to fit it to: the lists as they were saved.
        tab_.SetOrderTexts({texts[0], texts[1], texts[2]});
        MessageBox::information(window(), tr("已应用预设“%1”（尚未读入数据，按原样填入）。").arg(name));
        return true;
    }
    std::array<QString, 3> panes;
    QStringList report{tr("已应用预设“%1”。").arg(name)};
    const QString parts[3] = {tr("声母"), tr("韵母"), tr("声调")};
    for (size_t i = 0; i < 3; ++i) {
        const PresetFit fit = FitPreset(SplitOrderText(ToU16(texts[i])), InventoryOf(*loaded[i]));
        panes[i] = ToQString(JoinWithLeadingSpaces(fit.order));
        // fit.order holds the preset's kept items followed by the added ones, so its size minus
        // the added count is the number placed in the preset's order. For example, 20 items in
        // order with 3 added gives 17.
        QString line = parts[i] + tr("：按预设排 %1 个").arg(fit.order.size() - fit.added.size());
        if (!fit.dropped.empty())
            line += tr("；本表没有而略去 %1 个：%2").arg(fit.dropped.size()).arg(Listed(fit.dropped));
        if (!fit.added.empty())
            line += tr("；预设没有而补在末尾 %1 个：%2").arg(fit.added.size()).arg(Listed(fit.added));
        report << line;
    }
    tab_.SetOrderTexts(panes);
    MessageBox::information(window(), report.join(QLatin1Char('\n')));
    return true;
}

} // namespace quvelin::ui
