#pragma once
// The line graph: a hit parameter summed up along another one, usually along time. The X axis
// is cut into bins, one per pixel column; every hit adds its Y value to the bin of its X value;
// the bins are combined by summation type, cumulated by cumulation type and drawn as a line or
// staircase, one curve per channel in the colored-channels view; the Y axis is rescaled to the
// peak at every render.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "viewer/core/ALineBins.h"
#include "viewer/graphs/KeptDrawings.h"
#include "viewer/graphs/TZTGraph.h"

namespace ae {

struct TBinSetup {
  int XBinNum = 0, YBinNum = 0;
  int XBinSumTypeID = 0, YBinSumTypeID = 0;
  int XCumTypeID = 0, YCumTypeID = 0;
};

class TZTLineGraph : public TZTGraph {
 public:
  TZTLineGraph(TCommonData& common, int graphNumber);
  ~TZTLineGraph() override;

  void SetBins(const TBinSetup& bins);

  std::int32_t BinCountValue = 0;  // bins per row of the last render
  std::int32_t RowCount = 0;
  std::int16_t XBinNum = 0, YBinNum = 0, XCumTypeID = 0, YCumTypeID = 0, XBinSumTypeID = 0, YBinSumTypeID = 0;
  const ALineBins& Bins() const { return bins_; }

  void DrawDataPixels(QImage& bitmap) override;
  void DrawDataTexts(QImage& bitmap) override;
  virtual void DrawBins(QImage& bitmap);
  // One bin per pixel column of the plot.
  virtual int BinCount() const;

  // The bins a delete of the grouped hits will leave, added up ahead while the program waits for
  // the analyst, a few pieces of records at a time (GraphPage::DrawAhead); the delete then adds
  // up only the records not yet added. Wanted when something is grouped and the graph is laid out
  // and adds its hits up itself (not in event view, whose event rule sees every hit, nor on a
  // location, which the delete moves).
  bool WantsDeleteAhead() const;
  // Adds up the next `pieces` pieces of records ahead, starting afresh when what was added up so
  // far was for anything else; false when every record was added already.
  bool DrawAhead(std::size_t pieces);
  // The records added up ahead so far, from the first.
  std::size_t DeleteAheadDone() const;

 protected:
  // The height of a bin value above the plot's bottom; none for 0 on a logarithmic axis.
  bool BinHeight(float value, int& height) const;

  ALineBins bins_;

 private:
  void FillBins();
  // Adds the hits of the records firstRecord..endRecord (firstRecord at the start of a piece;
  // in event view the first record) to the bins, counting those outside the ranges.
  void AddRecords(ALineBins& into, std::uint64_t& outside, std::size_t firstRecord, std::size_t endRecord,
                  bool groupedAsDeleted);

  // The bins of the last few drawings (before they are finished) with everything they were
  // added up from, so that a step back (an unzoom, an undelete of every hit) does not add up
  // millions of hits again. Never kept in event view, where the event rule decides. Only the
  // rows that hold hits are kept.
  struct BinsKey;
  BinsKey CurrentBinsKey() const;
  struct KeptBins {
    ALineBins::Kept Bins;
    std::uint64_t Outside = 0;
  };
  KeptDrawings<BinsKey, KeptBins, 3> kept_;
  // The bins added up ahead of a delete of the grouped hits: taken, and the records not added
  // yet added to them, when the delete made is that one and the key is the one they were added
  // up for.
  struct BinsAhead;
  std::unique_ptr<BinsAhead> ahead_;
  bool UseDeleteAhead(const BinsKey& key);
};

}  // namespace ae
