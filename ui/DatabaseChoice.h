#pragma once
// The group "设置数据库地址、表名、字段名" of method two: the path of the
// chosen file (a database, a workbook or a text table), its tables and the
// five fields mapped to ID, character, initial, final and tone, with the
// optional notes field and the connection to that file.

#include "db/Load.h"
#include "db/Provider.h"

#include <QGroupBox>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quvelin::ui {

class StepRunner;

class DatabaseChoice : public QGroupBox {
    Q_OBJECT
public:
    // `programFolder` is where the file dialog starts when no path is set.
    DatabaseChoice(StepRunner& runner, QString programFolder, QWidget* parent = nullptr);

    // The connection to the last database connected here.
    const db::Connection& Connection() const { return ADOConnection1; }

    // The path as typed or chosen, and the table and fields as chosen,
    // trimmed as the load takes them.
    QString Path() const;
    db::LoadSpec Spec() const;

    // Connects the path in pathEdt if it is not the connected database
    // (the user typed another one), lists its tables and keeps the chosen
    // table and fields where the new database has them. True when the
    // connection is on that path afterwards; otherwise the reason has been
    // shown and nothing changed. Call it inside a step.
    bool EnsurePathConnected();

    // Sets path, table and fields as a saved state has them: connects the
    // path, lists its tables and fields and selects the given names. A name
    // not offered leaves its box empty; an empty or unknown notes field
    // leaves the notes box on "（无）". Returns false when the database
    // could not be connected (the reason has been shown).
    bool SetState(const QString& path, const QString& table, const std::array<QString, 5>& fields,
                  const QString& noteField = {});

    // The notes field as chosen; empty for "（无）".
    QString NoteField() const;

    // What the file dialog does once a file is chosen: puts the path into
    // pathEdt, connects it and lists its tables. `announce` shows the
    // success message as the dialog's choice does. False (the reason shown)
    // when the file is missing or cannot be read; then the tab keeps the
    // file it had. Call it inside a step.
    bool OpenFile(const QString& file, bool announce);

public slots:
    void PathBtnClick();
    void biaoboxChange(int index);

private:
    // Connects `path` and lists its tables; the boxes change only on success.
    bool ConnectAndList(const QString& path);
    void ListFields(const QString& table);
    // Selects the table and fields of these names; a name not offered
    // leaves its box without a selection.
    void SelectByName(const QString& table, const std::array<QString, 5>& fields, const QString& noteField);
    void ClearFieldBoxes();
    QString StartFolder() const;
    std::array<QComboBox*, 5> FieldBoxes() const;

    StepRunner& runner_;
    QString programFolder_;
    db::Connection ADOConnection1;

    QLineEdit* pathEdt;
    QPushButton* PathBtn;
    QComboBox* biaobox;
    QComboBox* IDbox;
    QComboBox* ZMbox;
    QComboBox* Shengbox;
    QComboBox* Yunbox;
    QComboBox* diaobox;
    QComboBox* NoteBox;      // "（无）" first, then the fields
    QLabel* encodingLabel;   // the encoding of a text file, else empty
};

} // namespace quvelin::ui
