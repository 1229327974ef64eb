/*
 * An About dialog that shows the edition's title, version and description, with two labels that
 * open web pages. The constructor builds every label from AboutTexts and turns Label1_ and Label2_
 * into links by installing the dialog itself as their event filter. eventFilter then opens
 * makerPage or contactPage on a left-button release. The dialog keeps its own copy in texts_,
 * because eventFilter reads the page addresses long after the constructor's argument is gone.
 */
#include "frm_about.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "control_names.h"
#include "screen_fit.h"
#include "web_page.h"

namespace startup {
namespace {

QLabel* NewLabel(const std::string& text, const std::string& name, int index, QWidget* parent) {
  // The texts end their lines in CR LF; a label breaks lines at LF alone.
  const QString shown = QString::fromStdString(text).replace("\r\n", "\n");
  auto* label = new QLabel(shown, parent);
  // An index of -1 marks a label that stands alone; the three Label4 labels share one name with
  // indexes 0 to 2.
  widgets::NameControl(*label, name, index, shown.toStdString());
  return label;
}

// A label that opens a web page when clicked.
void MakeLink(QLabel& label, QObject& filter) {
  label.setCursor(Qt::PointingHandCursor);
  label.setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline;"));
  // Clicks are handled in frmAbout::eventFilter, because a QLabel has no clicked signal.
  label.installEventFilter(&filter);
}

}  // namespace

frmAbout::frmAbout(const AboutTexts& texts, QWidget* parent)
    : QDialog(parent),
      texts_(texts),
      Label4_{NewLabel(texts.title, "Label4", 0, this), NewLabel(texts.version, "Label4", 1, this),
              NewLabel(texts.description, "Label4", 2, this)},
      Label1_(NewLabel("Send Suggestion/Comments to ", "Label1", -1, this)),
      Label2_(NewLabel(texts.contact, "Label2", -1, this)),
      Command1_(new QPushButton(QStringLiteral("OK"), this)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About"));

  QFont titleFont = Label4_[0]->font();
  // A 9-point font becomes 12.6 points.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setBold(true);
  Label4_[0]->setFont(titleFont);
  Label4_[2]->setWordWrap(true);
  MakeLink(*Label1_, *this);
  MakeLink(*Label2_, *this);
  // With showContact false only Label2_ is hidden; Label1_ still opens makerPage.
  Label2_->setVisible(texts.showContact);
  widgets::NameControl(*Command1_, "Command1", -1, "OK");
  Command1_->setDefault(true);
  connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  for (QLabel* label : Label4_) {
    layout->addWidget(label);
  }
  layout->addSpacing(8);
  layout->addWidget(Label1_);
  layout->addWidget(Label2_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1_);
  layout->addLayout(buttons);
  // Nothing in it grows: it keeps one size, narrower with more lines where the screen is narrow.
  screenfit::KeepSize(*this, 520);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  // The link opens on release rather than press. Returning true consumes the event; any other
  // event, and any other widget, goes on to QDialog.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == Label1_) {
      widgets::OpenWebPage(texts_.makerPage);
      return true;
    }
    if (watched == Label2_) {
      widgets::OpenWebPage(texts_.contactPage);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace startup
