// The design window: inputs on the left, the ranked designs of the design
// core for them, and for the selected design its waveform, potentiometer
// sweep and tolerance plots, its rule warnings, exports, and "Open in
// Calculator". Every input change solves again; the Monte Carlo run behind
// the tolerance plot runs on a worker thread.
#pragma once

#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "designer/design_session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QSortFilterProxyModel;

namespace designer {

class DesignTableModel;
class PlotWidget;

class DesignWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit DesignWindow(QWidget* parent = nullptr);
    ~DesignWindow() override;

    // What "Open in Calculator" starts after saving; by default this program
    // without --design. Returns false when it could not start.
    void SetCalculatorLauncher(std::function<bool()> launcher) { launcher_ = std::move(launcher); }
    // Whether a solve waits: for typing to pause, or for the first frame.
    bool SolvePending() const { return debounce_.isActive() || !solvedOnce_; }
    // Whether a Monte Carlo run for the selected design is still out.
    bool TolerancePending() const { return pendingGeneration_ != 0; }
    std::uint64_t MonteCarloSamples() const { return samples_; }
    void SetMonteCarloSamples(std::uint64_t samples) { samples_ = samples; }

  signals:
    // After each solve that changed the table, and after each Monte Carlo
    // run reached the tolerance plot.
    void designsChanged();
    void toleranceShown();

  protected:
    bool event(QEvent* event) override;

  private:
    struct Field;

    void BuildInputs(QWidget* panel);
    void OnInputChanged();
    void Resolve();
    bool ReadRequest(DesignRequest& request);
    void ShowDesign(int row);
    void ShowTolerance(std::uint64_t generation, std::shared_ptr<const ToleranceRun> run);
    void UpdateTargetLabels();
    void CopyDesigns();
    void ExportPlots();
    void ExportSweep();
    void ExportSamples();
    void ExportJson();
    void ExportNetlist();
    void OpenInCalculator();
    QString AskFileName(const QString& title, const QString& filters, const QString& name);
    const design::Design* Chosen() const;

    std::vector<std::unique_ptr<Field>> fields_;
    QComboBox* circuit_ = nullptr;
    QComboBox* model_ = nullptr;
    QComboBox* rSeries_ = nullptr;
    QComboBox* cSeries_ = nullptr;
    QComboBox* potSeries_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    QLabel* bench_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTableView* table_ = nullptr;
    DesignTableModel* designs_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    PlotWidget* waveform_ = nullptr;
    PlotWidget* sweep_ = nullptr;
    PlotWidget* tolerance_ = nullptr;

    DesignRequest request_;  // of the designs shown
    int chosenRow_ = -1;
    std::shared_ptr<const ToleranceRun> toleranceRun_;
    // The selected design with the potentiometer its sweep shows.
    design::Design swept_;
    TaperSweeps sweeps_;

    QTimer debounce_;
    double lastSolveMs_ = 0;
    bool solvedOnce_ = false;
    std::uint64_t samples_ = 100000;
    std::uint64_t generation_ = 0;
    std::uint64_t pendingGeneration_ = 0;
    std::shared_ptr<std::atomic<std::uint64_t>> latest_;
    QThreadPool pool_;
    std::function<bool()> launcher_;
};

}  // namespace designer
