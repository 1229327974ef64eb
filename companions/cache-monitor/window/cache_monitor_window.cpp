/*
 * Builds the cache monitor's window and drives its sampling. A timer on the GUI thread asks a
 * SamplerWorker, moved to its own QThread, for one sample at a time through a queued call. The
 * worker's sampled signal brings each CacheSample back to Draw. Draw writes each level's rate and
 * change as text, appends the rate to that level's line, drops points older than five minutes and
 * rescales both axes. The pending_ flag keeps at most one request in flight, and sampling runs
 * only while the window is shown and not minimised.
 */
#include "cache_monitor_window.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "figure_text.h"
#include "read_kernel.h"
#include "palette_theme.h"
#include "round_axis.h"
#include "sampler_worker.h"
#include "screen_fit.h"

namespace cachemonitor {
namespace {

// Five minutes in milliseconds, the unit of the msecs-since-epoch x values of the series.
constexpr qint64 kHistoryMs = 5 * 60 * 1000;
constexpr const char* kLevelNames[kLevelCount] = {"Level 1", "Level 2", "Level 3", "Memory"};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Joins the three cache sizes into one line, each followed by where that size came from, as
// "Caches: level-1 data <size> (<source>), level 2 ..., level 3 ...".
QString SizesText(const CacheLevelSizes& sizes) {
  const auto part = [](const char* name, std::uint64_t bytes, SizeSource source) {
    return QStringLiteral("%1 %2 (%3)")
        .arg(QLatin1String(name), Text(SizeText(bytes)), QLatin1String(SizeSourceName(source)));
  };
  return QStringLiteral("Caches: %1, %2, %3")
      .arg(part("level-1 data", sizes.bytes.level1Data, sizes.level1DataSource),
           part("level 2", sizes.bytes.level2, sizes.level2Source),
           part("level 3", sizes.bytes.level3, sizes.level3Source));
}

// The label goes into the cell at row and column; its object name is empty unless one is given.
QLabel* AddLabel(QGridLayout* grid, const QString& text, int row, int column,
                 const QString& name = {}) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  grid->addWidget(label, row, column);
  return label;
}

}  // namespace

CacheMonitorWindow::CacheMonitorWindow(const CacheLevelSizes& sizes,
                                       std::unique_ptr<CacheSampler> sampler,
                                       std::chrono::milliseconds interval, QWidget* parent)
    : QMainWindow(parent),
      countersAvailable_(sampler->counters().Available()),
      counterStatus_(Text(sampler->counters().StatusLine())) {
  // Registers CacheSample so the worker's sampled signal can carry it across threads through a
  // queued connection.
  qRegisterMetaType<CacheSample>();
  setWindowTitle(QStringLiteral("Cache Monitor"));
  // Working-set sizes are copied out now, because the sampler is moved into the worker near the
  // end of the constructor; the member initialisers above read its counters for the same reason.
  const WorkingSets sets = sampler->sets();

  auto* contents = new QWidget;
  contents->setObjectName(QStringLiteral("contents"));
  auto* layout = new QVBoxLayout(contents);
  auto* sizesLabel = new QLabel(SizesText(sizes));
  sizesLabel->setObjectName(QStringLiteral("cacheSizes"));
  layout->addWidget(sizesLabel);

  auto* grid = new QGridLayout;
  AddLabel(grid, QStringLiteral("<b>Reads by one core</b>"), 0, 0);
  AddLabel(grid, QStringLiteral("<b>Working set</b>"), 0, 1);
  AddLabel(grid, QStringLiteral("<b>Read rate</b>"), 0, 2);
  AddLabel(grid, QStringLiteral("<b>Change</b>"), 0, 3);
  // One row per level below the headings in row 0; the rate and change labels are kept so that
  // Draw can rewrite them.
  for (std::size_t level = 0; level < kLevelCount; ++level) {
    const int row = static_cast<int>(level) + 1;
    const QString index = QString::number(level);
    AddLabel(grid, QLatin1String(kLevelNames[level]), row, 0);
    QString setText = Text(SizeText(sets[level]));
    if (level == kMemory) setText += QStringLiteral(", evicted from the caches");
    AddLabel(grid, setText, row, 1, QStringLiteral("workingSet_") + index);
    rates_[level] =
        AddLabel(grid, QStringLiteral("measuring..."), row, 2, QStringLiteral("rate_") + index);
    changes_[level] = AddLabel(grid, {}, row, 3, QStringLiteral("change_") + index);
  }
  // Only the change column stretches, so the first three keep the width of their text.
  grid->setColumnStretch(3, 1);
  layout->addLayout(grid);

  // Without counters this label shows the status explaining why, and Draw never rewrites it.
  missRates_ =
      new QLabel(countersAvailable_ ? QStringLiteral("Miss rates: measuring...") : counterStatus_);
  missRates_->setObjectName(QStringLiteral("missRates"));
  missRates_->setWordWrap(true);
  layout->addWidget(missRates_);

  auto* chart = new QChart;
  chart->setTitle(
      QStringLiteral("Read rate of one core, %1-byte loads (GB/s)").arg(ReadLoadBytes()));
  chart->legend()->setAlignment(Qt::AlignBottom);
  timeAxis_ = new QDateTimeAxis;
  timeAxis_->setFormat(QStringLiteral("hh:mm:ss"));
  timeAxis_->setTickCount(6);
  rateAxis_ = new QValueAxis;
  rateAxis_->setLabelFormat(QStringLiteral("%g"));
  // A unit range until the first sample; Draw then rescales it to at least 1 GB/s.
  rateAxis_->setRange(0, 1);
  chart->addAxis(timeAxis_, Qt::AlignBottom);
  chart->addAxis(rateAxis_, Qt::AlignLeft);
  for (std::size_t level = 0; level < kLevelCount; ++level) {
    series_[level] = new QLineSeries;
    series_[level]->setName(QStringLiteral("%1 (%2)").arg(QLatin1String(kLevelNames[level]),
                                                          Text(SizeText(sets[level]))));
    chart->addSeries(series_[level]);
    series_[level]->attachAxis(timeAxis_);
    series_[level]->attachAxis(rateAxis_);
  }
  // Shows the empty five-minute window ending now before any sample arrives.
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(now - kHistoryMs),
                      QDateTime::fromMSecsSinceEpoch(now));
  auto* view = new QChartView(chart);
  charts::FollowPalette(*view);
  view->setObjectName(QStringLiteral("rateChart"));
  view->setAccessibleName(chart->title());
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(560, 300);
  layout->addWidget(view, 1);

  // The worker has no parent so that it can move to thread_; the destructor deletes it once that
  // thread has stopped.
  worker_ = new SamplerWorker(std::move(sampler));
  worker_->moveToThread(&thread_);
  // The worker lives on another thread, so this connection is queued and Draw runs on the GUI
  // thread.
  connect(worker_, &SamplerWorker::sampled, this, &CacheMonitorWindow::Draw);
  thread_.start();

  // The timer is only set up here; showEvent starts it.
  timer_.setInterval(interval);
  connect(&timer_, &QTimer::timeout, this, &CacheMonitorWindow::RequestSample);
  // On a small screen or at a large scale factor the window opens inside the screen and scrolls.
  setCentralWidget(screenfit::Scrolled(contents, this));
  screenfit::FitToScreen(*this, QSize(780, 560), contents->minimumSizeHint());
}

// The order matters: stop new requests, end the thread's event loop, wait for it, and only then
// delete the worker, which no longer runs.
CacheMonitorWindow::~CacheMonitorWindow() {
  timer_.stop();
  thread_.quit();
  thread_.wait();
  delete worker_;
}

void CacheMonitorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window shown minimised does not sample until it is restored, which changeEvent handles.
  if (!isMinimized()) StartSampling();
}

// Stops the timer on minimise and restarts it on restore while the window is visible; a sample
// already requested is still drawn.
void CacheMonitorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  if (isMinimized()) {
    timer_.stop();
  } else if (isVisible()) {
    StartSampling();
  }
}

// Starts the timer and samples at once rather than after one interval; it does nothing when the
// timer is already running, so repeated show and restore events do not double up.
void CacheMonitorWindow::StartSampling() {
  if (timer_.isActive()) return;
  timer_.start();
  RequestSample();
}

// Skips a tick while a sample is outstanding, so a sample slower than the interval drops ticks
// rather than queueing them; Sample then runs on the worker thread.
void CacheMonitorWindow::RequestSample() {
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(worker_, &SamplerWorker::Sample, Qt::QueuedConnection);
}

void CacheMonitorWindow::Draw(const CacheSample& sample) {
  // Cleared first so that the next tick may ask again.
  pending_ = false;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  double highest = 0;
  for (std::size_t level = 0; level < kLevelCount; ++level) {
    const std::optional<double> rate = sample.bytesPerSecond[level];
    QLineSeries* series = series_[level];
    // A level without a figure shows "no figure" and adds no point, and its empty rate is stored
    // as the previous one too.
    if (rate) {
      rates_[level]->setText(Text(RateText(*rate)));
      changes_[level]->setText(Text(ChangeText(*rate, previous_[level])));
      // x is the wall time in ms and y the rate in GB/s; for example, 12.5e9 bytes per second
      // plots as 12.5.
      series->append(static_cast<qreal>(now), *rate / 1e9);
    } else {
      rates_[level]->setText(QStringLiteral("no figure"));
      changes_[level]->clear();
    }
    previous_[level] = rate;
    // Points are in time order, so counting stops at the first one inside the window and only the
    // leading old ones are removed.
    int old = 0;
    while (old < series->count() && series->at(old).x() < now - kHistoryMs) ++old;
    if (old > 0) series->removePoints(0, old);
    // The highest value still shown on any line sets the rate axis.
    for (const QPointF& point : series->points()) highest = std::max(highest, point.y());
  }
  timeAxis_->setRange(QDateTime::fromMSecsSinceEpoch(now - kHistoryMs),
                      QDateTime::fromMSecsSinceEpoch(now));
  // At least 1, so an idle chart still has a unit scale.
  charts::ScaleToRoundNumbers(rateAxis_, std::max(1.0, highest));
  if (countersAvailable_) {
    QString text = QStringLiteral(
                       "Miss rates of all processes between the sweeps: level-1 data "
                       "%1, last level %2.")
                       .arg(Text(MissRateText(sample.missRates.level1Data)),
                            Text(MissRateText(sample.missRates.lastLevel)));
    // The status here names a counter that is absent; it is appended after the figures.
    if (!counterStatus_.isEmpty()) text += QLatin1Char(' ') + counterStatus_;
    missRates_->setText(text);
  }
  // Counted and signalled after everything is drawn, so a listener sees the finished state.
  ++samplesDrawn_;
  emit sampleDrawn();
}

}  // namespace cachemonitor
