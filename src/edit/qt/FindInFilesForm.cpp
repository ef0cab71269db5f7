/*
 * Builds the Find in Files dialog and turns what the user enters into a FileSearchRequest. The
 * constructor makes the controls once; each Run() puts the offered text and folder into them,
 * shows the dialog modally and reads them back when it is accepted. Match case, the name patterns,
 * the subfolder box and, where the list allows it, the place to look stay as they were left at the
 * last run.
 */
#include "edit/qt/FindInFilesForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/qt/TextCodec.h"

namespace nudax {

FindInFilesForm::FindInFilesForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FindInFilesForm");
  setWindowTitle(tr("Find in Files"));
  findText_ = new QLineEdit(this);
  findText_->setObjectName("FindText");
  findText_->setMinimumWidth(320);
  matchCase_ = new QCheckBox(tr("Match &case"), this);
  matchCase_->setObjectName("MatchCase");

  auto* where = new QGroupBox(tr("Look in"), this);
  // Both radio buttons need the same parent: that is what makes checking one uncheck the other.
  inList_ = new QRadioButton(where);
  inList_->setObjectName("InList");
  inFolder_ = new QRadioButton(tr("F&older:"), where);
  inFolder_->setObjectName("InFolder");
  inFolder_->setChecked(true);
  folder_ = new QLineEdit(where);
  folder_->setObjectName("Folder");
  auto* browse = new QPushButton(tr("&Browse..."), where);
  browse->setObjectName("BrowseButton");
  connect(browse, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  patterns_ = new QLineEdit("*", where);
  patterns_->setObjectName("Patterns");
  patterns_->setToolTip(tr("Names to search, separated by ';', such as *.htm;*.txt"));
  subfolders_ = new QCheckBox(tr("Include &subfolders"), where);
  subfolders_->setObjectName("Subfolders");
  subfolders_->setChecked(true);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(inFolder_);
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(browse);
  auto* namesRow = new QFormLayout;
  namesRow->addRow(tr("&Names:"), patterns_);
  auto* whereLayout = new QVBoxLayout(where);
  whereLayout->addWidget(inList_);
  whereLayout->addLayout(folderRow);
  whereLayout->addLayout(namesRow);
  whereLayout->addWidget(subfolders_);
  // The folder's settings apply only to a search in a folder.
  auto follow = [this, browse] {
    const bool folder = inFolder_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(folder_), static_cast<QWidget*>(browse), static_cast<QWidget*>(patterns_),
                       static_cast<QWidget*>(subfolders_)})
      w->setEnabled(folder);
  };
  // One connection is enough, since choosing the list unchecks inFolder_ and so toggles it too.
  // The first state needs no call: the folder is checked above and its controls start enabled.
  connect(inFolder_, &QRadioButton::toggled, this, follow);

  auto* buttons = new QDialogButtonBox(this);
  find_ = buttons->addButton(tr("&Find"), QDialogButtonBox::AcceptRole);
  find_->setObjectName("FindButton");
  find_->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(tr("Find &what:"), findText_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(matchCase_);
  layout->addWidget(where);
  layout->addWidget(buttons);
}

void FindInFilesForm::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, tr("Look in"), folder_->text());
  // A cancelled folder dialog returns an empty string, and the folder already in the box then
  // stays.
  if (!chosen.isEmpty()) folder_->setText(chosen);
}

std::optional<FileSearchRequest> FindInFilesForm::Run(const FileSearchRequest& offered, Encoding encoding) {
  findText_->setText(DecodeText(offered.what, encoding));
  findText_->selectAll();
  findText_->setFocus();
  folderBytes_ = offered.folder;
  // The text shown is kept beside the bytes it came from, so that after the dialog an untouched
  // folder can be told from an edited one.
  folderShown_ = ToDisplay(offered.folder);
  folder_->setText(folderShown_);
  inList_->setText(tr("Files of this &level's list (%1)").arg(offered.files.size()));
  inList_->setEnabled(!offered.files.empty());
  // A list chosen in an earlier run cannot stay chosen when this level offers no files; checking
  // the folder also enables its controls again.
  if (offered.files.empty()) inFolder_->setChecked(true);
  if (exec() != QDialog::Accepted) return std::nullopt;
  FileSearchRequest r;
  const QString what = findText_->text();
  const QByteArray utf8 = what.toUtf8();
  // The text is passed on in two encodings, since the same character can differ in bytes: "é" is
  // C3 A9 in UTF-8 and the single byte E9 in Latin-1.
  r.what.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  EncodeText(what, Encoding::Latin1, &r.whatLatin1);  // "" when it holds a character Latin-1 has not
  r.matchCase = matchCase_->isChecked();
  r.inList = inList_->isChecked();
  // The files are copied only for a search of the list, but the folder, patterns and subfolders
  // are filled in either way, so inList decides which of them count.
  if (r.inList) r.files = offered.files;
  // An unchanged folder keeps its own bytes; a folder typed or chosen is named as the system names it.
  if (folder_->text() == folderShown_) {
    // Bytes that are not UTF-8 may not survive being shown and encoded again, so the offered name
    // is used as it came. A folder edited and then typed back to the same text counts as
    // unchanged.
    r.folder = folderBytes_;
  } else {
    const QByteArray name = QFile::encodeName(folder_->text());
    r.folder.assign(name.constData(), static_cast<std::size_t>(name.size()));
  }
  // The patterns are encoded as file names are, and passed on as one string with their ';' still
  // in it.
  const QByteArray patterns = QFile::encodeName(patterns_->text());
  r.patterns.assign(patterns.constData(), static_cast<std::size_t>(patterns.size()));
  r.subfolders = subfolders_->isChecked();
  return r;
}

}  // namespace nudax
