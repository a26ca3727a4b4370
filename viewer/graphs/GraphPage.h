#pragma once
// One page of graphs as the graph database describes it: the page's name and identifier and its
// graphs in graph-number order, in a grid of the options' cells. The page lays its graphs out,
// renders them (in parallel where that gives the same picture) and composes them into one image.
#include <QImage>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "viewer/graphs/TCommonData.h"
#include "viewer/graphs/TZTGraph.h"
#include "viewer/graphs/TZTPointGraph.h"

namespace ae {

class GraphPage {
 public:
  GraphPage(TCommonData& common, int pageId, std::string name, int slotCount)
      : PageId(pageId), Name(std::move(name)), SlotCount(slotCount), common_(common) {}

  int PageId;
  std::string Name;
  int SlotCount;  // VertGraphNum x HorizGraphNum when the page was built
  // Slots 0..count-1, in graph-number order.
  std::vector<std::unique_ptr<TZTGraph>> Graphs;
  // What could not be set up, one line per graph ("Graph 2 ...: ...").
  std::vector<std::string> Problems;

  TCommonData& Common() const { return common_; }

  // Page size and cells into the view context, then every graph's layout.
  void UpdateAllLayouts(int pageWidth, int pageHeight);
  // Renders every graph that needs it. A time-order error of the event view stops at the graph
  // it happened in (the later graphs stay as they were) and gives the time of the offending hit.
  std::optional<double> PaintGraphs();
  // The whole page: the background, then every graph's bitmap at its place.
  QImage Compose() const;

  // One step of drawing ahead, in idle time, the pictures a delete of the grouped hits would
  // leave on the point graphs (TZTPointGraph::DeleteAhead): a few pieces of records, for a few
  // tens of milliseconds, or at most `pieces` pieces when given. False when there is nothing
  // (more) to draw ahead.
  bool DrawAhead(std::size_t pieces = 0);

  void Redraw();
  void SetTimeRange(std::int32_t from, std::int32_t to);
  void RestoreTimeRange();
  // Every graph's ranges to its data, and back; true when a graph changed.
  bool FitAxesToData();
  bool RestoreStoredRanges();

 public:
  // What a sweep draws into for one point graph.
  struct SweepTarget {
    TZTPointGraph* Graph;
    PointLayer* Layer;
    std::uint64_t* Outside;
  };
  // Which passes a sweep draws, over which records (FirstRecord at the start of a piece).
  struct SweepPasses {
    int FirstKind, LastKind;
    std::size_t FirstRecord = 0;
    std::size_t EndRecord = SIZE_MAX;
    bool GroupedAsDeleted = false;
  };

 private:
  bool RendersInParallel() const;
  static unsigned Threads();
  // The steps of DrawAhead for the point graphs and for the line graphs and histograms; true
  // when they drew anything.
  bool DrawPointsAhead(std::size_t pieces);
  bool DrawLinesAhead(std::size_t pieces);
  // The passes of the point graphs over the records asked for, into the targets' layers (which
  // hold what earlier records drew): the records split into one contiguous share per thread,
  // each drawn for every graph piece by piece (a piece is read once for all graphs), the later
  // shares into layers of their own that are then put over the earlier ones (PointLayer).
  void Sweep(const std::vector<SweepTarget>& graphs, const SweepPasses& passes, unsigned threads);
  // The first two passes of each graph into its Points, from the record given with it on.
  void SweepFrom(const std::vector<std::pair<TZTPointGraph*, std::size_t>>& graphs, unsigned threads);

  TCommonData& common_;
  std::size_t aheadPieces_ = 8;  // pieces of records a step of DrawAhead draws
};

}  // namespace ae
