/*
 * Shows an update in progress: the flow's status text, a progress bar and a Cancel button, all
 * driven by UpdateFlow's signals. Both the button and closing the window go to UpdateFlow::Cancel.
 * While the flow is installing, the button is disabled and closing is refused.
 */
#include "updater_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "screen_fit.h"
#include "update_flow.h"

namespace updater {

UpdaterWindow::UpdaterWindow(UpdateFlow& flow, QWidget* parent)
    : QWidget(parent),
      flow_(flow),
      status_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      cancel_(new QPushButton(QString("Cancel"), this)) {
  setWindowTitle(QString("Ambrel: %1 update").arg(flow.edition().name));
  status_->setObjectName("status");
  status_->setText(QString("Preparing the update of %1...").arg(flow.edition().name));
  status_->setWordWrap(true);
  progress_->setObjectName("progress");
  // A range of 0 to 0 shows a busy bar until a size is known.
  progress_->setRange(0, 0);
  progress_->setTextVisible(false);
  cancel_->setObjectName("cancel");
  cancel_->setAccessibleName(cancel_->text());

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  // Nothing in it grows: it keeps one size, as tall as its status needs.
  screenfit::KeepSize(*this, 420);

  connect(&flow_, &UpdateFlow::StatusChanged, status_, &QLabel::setText);
  // Cancel is enabled or disabled on every status change; Install sets installing_ just before it
  // sends its first status.
  connect(&flow_, &UpdateFlow::StatusChanged, this,
          [this] { cancel_->setEnabled(!flow_.Installing()); });
  connect(&flow_, &UpdateFlow::Progress, this, &UpdaterWindow::ShowProgress);
  connect(cancel_, &QPushButton::clicked, &flow_, &UpdateFlow::Cancel);
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
  // Closing during installation is refused, so the window stays up while the replacement runs to
  // its end.
  if (flow_.Installing()) {
    event->ignore();
    return;
  }
  flow_.Cancel();
  event->accept();
}

void UpdaterWindow::ShowProgress(qint64 received, qint64 total) {
  // A total of zero or less means the size is not known, so the bar goes back to busy.
  if (total <= 0) {
    progress_->setRange(0, 0);
    return;
  }
  // The bar counts in kilobytes, so that a package larger than an int's range still fits.
  const auto kilobytes = [](qint64 bytes) {
    return static_cast<int>(std::min<qint64>(bytes / 1024, std::numeric_limits<int>::max()));
  };
  // The maximum is at least 1, so a file under 1024 bytes, whose total is 0 kilobytes, does not
  // make the range 0 to 0 and turn the bar busy.
  progress_->setRange(0, std::max(kilobytes(total), 1));
  // The value is capped at the maximum, so a received count above the announced total shows a full
  // bar.
  progress_->setValue(std::min(kilobytes(received), progress_->maximum()));
}

}  // namespace updater
