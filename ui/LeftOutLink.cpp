#include "ui/LeftOutLink.h"

#include "ui/LeftOutList.h"
#include "ui/Texts.h"

namespace quvelin::ui {

LeftOutLink::LeftOutLink(const WorkingTables& tables, QWidget* parent) : QPushButton(parent), tables_(tables)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(false);
    // Drawn as a link, so that it does not pass for a sixth step.
    setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0 2px;"
                                 " color: #1a5fb4; text-decoration: underline; text-align: left; }"
                                 "QPushButton:hover { color: #0b3d80; }"));
    hide();
    connect(this, &QPushButton::clicked, this, &LeftOutLink::Open);
}

void LeftOutLink::ShowCount(size_t count)
{
    setText(Texts::LeftOutLink(count));
    setVisible(count > 0);
}

void LeftOutLink::Open()
{
    // The list is made from the tables as they stand: the tab hides the link
    // whenever a load or new orders would make it list another sort's entries.
    LeftOutList* list = LeftOutList::Open(tables_, window());
    connect(list, &LeftOutList::recordRequested, this, &LeftOutLink::recordRequested);
}

} // namespace quvelin::ui
