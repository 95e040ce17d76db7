#include "ui/DatabaseChoice.h"

#include "core/FieldRoles.h"
#include "core/Text.h"
#include "ui/FileDialog.h"
#include "ui/PathText.h"
#include "ui/QtText.h"
#include "ui/StepRunner.h"
#include "ui/Texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quvelin::ui {

namespace {

QComboBox* MakeChoiceBox(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(5);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

QLabel* MakeLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

} // namespace

DatabaseChoice::DatabaseChoice(StepRunner& runner, QString programFolder, QWidget* parent)
    : QGroupBox(tr("设置数据库地址、表名、字段名"), parent), runner_(runner), programFolder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("GroupBox3"));
    // 549 pixels wide where there is room, narrower on a small screen.
    setMaximumWidth(549);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    pathEdt = new QLineEdit;
    pathEdt->setObjectName(QStringLiteral("pathEdt"));
    pathEdt->setMaximumWidth(441);
    pathEdt->setMinimumWidth(160);
    pathEdt->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PathBtn = new QPushButton(tr("选择数据库"));
    PathBtn->setObjectName(QStringLiteral("PathBtn"));
    PathBtn->setCursor(Qt::PointingHandCursor);
    PathBtn->setAutoDefault(false);
    biaobox = MakeChoiceBox("biaobox");
    IDbox = MakeChoiceBox("IDbox");
    ZMbox = MakeChoiceBox("ZMbox");
    Shengbox = MakeChoiceBox("Shengbox");
    Yunbox = MakeChoiceBox("Yunbox");
    diaobox = MakeChoiceBox("diaobox");
    NoteBox = MakeChoiceBox("NoteBox");
    NoteBox->addItem(tr("（无）"));
    encodingLabel = new QLabel;
    encodingLabel->setObjectName(QStringLiteral("encodingLabel"));
    // The line takes the room the boxes leave and never widens the group.
    encodingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 12, 10, 6);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(5);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdt, 1);
    pathRow->addWidget(PathBtn);
    layout->addLayout(pathRow, 0, 0, 1, 8);
    const std::pair<QString, QComboBox*> rows[] = {{tr("请选择表名"), biaobox}, {tr("ID"), IDbox},   {tr("字目"), ZMbox},
                                                   {tr("声"), Shengbox},       {tr("韵"), Yunbox}, {tr("调"), diaobox}};
    for (int i = 0; i < 6; ++i) {
        layout->addWidget(MakeLabel(rows[i].first), 1 + i / 3, 2 * (i % 3));
        layout->addWidget(rows[i].second, 1 + i / 3, 2 * (i % 3) + 1);
    }
    // The optional notes field ends the first row, the file's encoding the
    // second, so that the group keeps its height.
    layout->addWidget(MakeLabel(tr("注释")), 1, 6);
    layout->addWidget(NoteBox, 1, 7);
    layout->addWidget(encodingLabel, 2, 6, 1, 2);

    connect(PathBtn, &QPushButton::clicked, this, &DatabaseChoice::PathBtnClick);
    // Runs when the user chooses a table, not when the box is filled.
    connect(biaobox, &QComboBox::activated, this, &DatabaseChoice::biaoboxChange);
    runner_.AddReadControl(this);
}

std::array<QComboBox*, 5> DatabaseChoice::FieldBoxes() const
{
    return {IDbox, ZMbox, Shengbox, Yunbox, diaobox};
}

QString DatabaseChoice::Path() const
{
    return pathEdt->text();
}

db::LoadSpec DatabaseChoice::Spec() const
{
    db::LoadSpec spec;
    spec.table = Trim(ToU16(biaobox->currentText()));
    const auto boxes = FieldBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        spec.fields[i] = Trim(ToU16(boxes[i]->currentText()));
    spec.note = Trim(ToU16(NoteField()));
    return spec;
}

QString DatabaseChoice::NoteField() const
{
    return NoteBox->currentIndex() > 0 ? NoteBox->currentText() : QString();
}

void DatabaseChoice::ClearFieldBoxes()
{
    for (QComboBox* box : FieldBoxes())
        box->clear();
    while (NoteBox->count() > 1)
        NoteBox->removeItem(NoteBox->count() - 1);
    NoteBox->setCurrentIndex(0);
}

QString DatabaseChoice::StartFolder() const
{
    // The folder of the path in the field if it exists, else beside the program.
    const QString path = pathEdt->text().trimmed();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        const QDir folder = info.isDir() ? QDir(path) : info.dir();
        if (folder.exists() && info.path() != QLatin1String("."))
            return folder.absolutePath();
    }
    return programFolder_;
}

bool DatabaseChoice::ConnectAndList(const QString& path)
{
    // One read of the catalog: the tables listed are those the connection
    // read to make sure the file opens.
    db::Connection connection;
    db::Status status;
    runner_.Read([&] { status = db::ConnectChosenDatabase(connection, ToPath(path)); });
    if (!status) {
        // The program keeps running on the connection it had; the user's
        // orders and results stay in the panes.
        runner_.Message(Texts::ChosenNotConnected() + QLatin1Char('\n') + Texts::Error(status.error()));
        return false;
    }
    ADOConnection1.Swap(connection);
    const std::vector<db::TableEntry>& tables = ADOConnection1.TablesAtConnect();
    // The boxes now belong to the new database; names of the old one could
    // not be loaded from it.
    biaobox->clear();
    ClearFieldBoxes();
    const std::string& encoding = ADOConnection1.Encoding();
    encodingLabel->setText(encoding.empty() ? QString() : Texts::EncodingLine(encoding));
    encodingLabel->setToolTip(encodingLabel->text());
    for (const std::u16string& name : db::VisibleTableNames(tables))
        biaobox->addItem(ToQString(name));
    biaobox->setCurrentIndex(-1);
    return true;
}

bool DatabaseChoice::EnsurePathConnected()
{
    const QString path = pathEdt->text();
    if (ADOConnection1.Connected() && ADOConnection1.Path() == ToPath(path))
        return true;
    if (!QFileInfo(path).isFile()) {
        runner_.Message(Texts::ChosenFileMissing());
        return false;
    }
    // A file of the same make (the next village's table, a copy) loads with
    // the table and fields already chosen, where it has them.
    const QString table = biaobox->currentText();
    std::array<QString, 5> fields;
    const auto boxes = FieldBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        fields[i] = boxes[i]->currentText();
    const QString note = NoteField();
    if (!ConnectAndList(path))
        return false;
    SelectByName(table, fields, note);
    return true;
}

void DatabaseChoice::SelectByName(const QString& table, const std::array<QString, 5>& fields, const QString& noteField)
{
    const int index = table.isEmpty() ? -1 : biaobox->findText(table);
    biaobox->setCurrentIndex(index);
    if (index < 0)
        return;
    ListFields(table);
    const auto boxes = FieldBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setCurrentIndex(boxes[i]->findText(fields[i]));
    // Fields start at index 1: index 0 is "（无）", even beside a field of that name.
    int note = 0;
    for (int i = 1; i < NoteBox->count() && note == 0 && !noteField.isEmpty(); ++i)
        if (NoteBox->itemText(i) == noteField)
            note = i;
    NoteBox->setCurrentIndex(note);
}

bool DatabaseChoice::OpenFile(const QString& file, bool announce)
{
    const QString previousPath = pathEdt->text();
    pathEdt->setText(file);
    if (!QFileInfo(file).isFile()) {
        runner_.Message(Texts::ChosenFileMissing());
        return false;
    }
    if (!ConnectAndList(file)) {
        // Tab 2 stays as it was: path, connection and boxes together.
        pathEdt->setText(previousPath);
        return false;
    }
    if (announce)
        runner_.Message(Texts::ChosenConnected());
    return true;
}

void DatabaseChoice::PathBtnClick()
{
    runner_.Run([&] {
        const QString file =
            FileDialog::getOpenFileName(window(), tr("选择数据库"), StartFolder(), Texts::OpenFileFilter());
        if (!file.isEmpty())
            OpenFile(file, true);
    });
}

void DatabaseChoice::ListFields(const QString& table)
{
    const std::u16string name = Trim(ToU16(table));
    db::Result<std::vector<std::u16string>> fields = db::errors::NotConnected();
    runner_.Read([&] { fields = ADOConnection1.ListFields(name); });
    ClearFieldBoxes();
    if (!fields) {
        runner_.Message(Texts::Error(fields.error()));
        return;
    }
    QStringList names;
    for (const std::u16string& field : *fields)
        names << ToQString(field);
    // Each box starts on the field whose name says what it holds (编号, 字,
    // 声母 ...), else on the first.
    const std::vector<size_t> guesses = GuessLoadFields(*fields);
    const auto boxes = FieldBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->addItems(names);
        boxes[i]->setCurrentIndex(names.isEmpty() ? -1 : static_cast<int>(guesses[i]));
    }
    NoteBox->addItems(names);
    const std::optional<size_t> note = GuessField(FieldRole::Note, *fields);
    NoteBox->setCurrentIndex(note ? static_cast<int>(*note) + 1 : 0);
}

void DatabaseChoice::biaoboxChange(int index)
{
    runner_.Run([&] { ListFields(biaobox->itemText(index)); });
}

bool DatabaseChoice::SetState(const QString& path, const QString& table, const std::array<QString, 5>& fields,
                              const QString& noteField)
{
    pathEdt->setText(path);
    if (!EnsurePathConnected())
        return false;
    SelectByName(table, fields, noteField);
    return true;
}

} // namespace quvelin::ui
