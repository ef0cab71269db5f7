// The Find in Files dialog: the text, Match case, and where to look (the current level's list, or a
// folder with a name pattern and its subfolders). Made on first use, so it keeps what was chosen.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "base/Encoding.h"
#include "edit/FileSearch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace nudax {

class FindInFilesForm : public QDialog {
  Q_OBJECT
 public:
  explicit FindInFilesForm(QWidget* parent);
  // offered.what is in the bytes of a text shown in `encoding`; nothing when cancelled or closed.
  std::optional<FileSearchRequest> Run(const FileSearchRequest& offered, Encoding encoding);

  QLineEdit* findText() const { return findText_; }
  QCheckBox* matchCase() const { return matchCase_; }
  QRadioButton* inList() const { return inList_; }
  QRadioButton* inFolder() const { return inFolder_; }
  QLineEdit* folder() const { return folder_; }
  QLineEdit* patterns() const { return patterns_; }
  QCheckBox* subfolders() const { return subfolders_; }
  QPushButton* findButton() const { return find_; }

 private:
  void ChooseFolder();

  QLineEdit* findText_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QRadioButton* inList_ = nullptr;
  QRadioButton* inFolder_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QLineEdit* patterns_ = nullptr;
  QCheckBox* subfolders_ = nullptr;
  QPushButton* find_ = nullptr;
  std::string folderBytes_;  // the folder as offered, whose name need not be UTF-8
  QString folderShown_;
};

}  // namespace nudax
