#include "viewer/graphs/TZTLineGraph.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "datafiles/EZTData.h"
#include "datafiles/ZTEventRule.h"
#include "viewer/graphs/AxisPixels.h"
#include "viewer/graphs/DrawnData.h"
#include "viewer/graphs/GraphText.h"
#include "viewer/graphs/LocatedValues.h"
#include "viewer/graphs/PixelCanvas.h"

namespace ae {

TZTLineGraph::TZTLineGraph(TCommonData& common, int graphNumber) : TZTGraph(common, graphNumber) { GraphKind = gkLine; }

void TZTLineGraph::SetBins(const TBinSetup& bins) {
  XBinNum = static_cast<std::int16_t>(bins.XBinNum);
  YBinNum = static_cast<std::int16_t>(bins.YBinNum);
  XBinSumTypeID = static_cast<std::int16_t>(bins.XBinSumTypeID);
  YBinSumTypeID = static_cast<std::int16_t>(bins.YBinSumTypeID);
  XCumTypeID = static_cast<std::int16_t>(bins.XCumTypeID);
  YCumTypeID = static_cast<std::int16_t>(bins.YCumTypeID);
  Dirty = true;
}

int TZTLineGraph::BinCount() const { return std::clamp(PlotRight - PlotLeft, 0, 32767); }

TZTLineGraph::~TZTLineGraph() = default;

void TZTLineGraph::FillBins() {
  const int bins = BinCount();
  const int rows = Common().Options->ViewType == 2 ? 1 : 128;
  bins_.Reset(rows, bins);
  BinCountValue = bins;
  RowCount = rows;
  if (bins <= 0) return;
  PassEventCount = 0;
  std::uint64_t outside = 0;
  AddRecords(bins_, outside, 0, Common().DataSet->Recs.size(), false);
  OutsideCount = outside;
}

void TZTLineGraph::AddRecords(ALineBins& into, std::uint64_t& outside, std::size_t firstRecord, std::size_t endRecord,
                              bool groupedAsDeleted) {
  TCommonData& common = Common();
  const AOptions& options = *common.Options;
  const ATestSetup& setup = *common.Setup;
  ZTDataSet& data = *common.DataSet;
  const int bins = into.Bins();
  if (bins <= 0) return;

  const int xParam = XAxis.Param, yParam = YAxis.Param;
  const double xMin = XAxis.Min, xMax = XAxis.Max, yMin = YAxis.Min;
  const bool xLog = XAxis.Log;
  const double fxMin = AGraphAxis::F(xMin, xLog);
  const double xScale = XScale();          // the binning scale
  const bool events = options.EventsView;  // then from the first record on
  const bool timeFilter = options.TimeRangeFilter;
  const double timeFrom = options.FilterStart, timeTo = options.FilterEnd;
  const bool rowPerChannel = options.ViewType == 0 && !NoColour;
  const int sumType = YBinSumTypeID;
  std::array<bool, 256> selected{};
  for (int c = 1; c <= 128; ++c) selected[c] = ChannelSelected(c);

  ZTEventRule rule;
  rule.ResetMicroseconds(setup.MPT, setup.Lockout);
  std::uint32_t eventCount = 0;
  const bool xTime = xParam == pcTime;
  const std::uint16_t deleted = groupedAsDeleted ? ZTRec::DeletedBit | ZTRec::GroupedBit : ZTRec::DeletedBit;
  // On a location only the located events count, each by its first hit.
  std::optional<LocatedValues> located;
  if (LocatedValues::Uses(xParam, yParam)) located.emplace(data, xParam, yParam);
  auto add = [&](const ZTShortHit& rec) {
    if ((rec.StateBits[0] & deleted) != 0 || rec.Kind != rkHit) return;
    double x = 0.0, y = 0.0;
    if (!located) x = HitValue(rec, xParam), y = HitValue(rec, yParam);
    if (events) {
      int eventClass;
      try {
        eventClass = rule.EventTest(rec);
      } catch (const EZTData&) {
        data.EventCount = eventCount;
        PassEventCount.reset();
        ZTDataSet::EventRule().ErrorTime = rule.ErrorTime;
        throw;
      }
      if (eventClass != 0) return;
      ++eventCount;
    }
    if (located && !located->Get(rec, x, y)) return;
    if (xParam == pcPar1) x = setup.ParP(x);
    if (yParam == pcPar1) y = setup.ParP(y);
    if (timeFilter) {
      const double t = HitValue(rec, pcTime);
      if (!(timeFrom <= t && t <= timeTo)) return;
    }
    if (!selected[rec.Channel]) return;
    const bool xInRange = xMin <= x && x <= xMax;
    if (!(xInRange && y >= yMin)) {
      // Beyond the time window is out of view, not lost.
      if (!xTime || xInRange) ++outside;
      return;
    }
    const double fx = xLog ? (x == 0.0 ? 0.0 : std::log10(x)) : x;
    const double position = std::floor((fx - fxMin) * xScale);
    int column = position >= 0.0 ? static_cast<int>(std::min(position, static_cast<double>(bins))) : 0;
    if (column >= bins) column = bins - 1;
    into.Add(rowPerChannel ? rec.Channel - 1 : 0, column, static_cast<float>(y), sumType);
  };
  // A piece wholly outside the time window, or beyond a time axis, adds nothing and counts
  // nothing as outside; the event rule alone must see every hit.
  const std::vector<ZTShortHit>& recs = data.Recs;
  endRecord = std::min(endRecord, recs.size());
  for (std::size_t first = firstRecord; first < endRecord; first += ZTDataSet::PieceRecords) {
    if (!events && ((timeFilter && data.PieceOutsideTimes(first, timeFrom, timeTo)) ||
                    (xTime && data.PieceOutsideTimes(first, xMin, xMax))))
      continue;
    const std::size_t end = std::min(endRecord, first + ZTDataSet::PieceRecords);
    for (std::size_t i = first; i < end; ++i) add(recs[i]);
  }
  if (events) PassEventCount = eventCount;
}

// Everything FillBins reads.
struct TZTLineGraph::BinsKey {
  int Bins, Rows;
  bool RowPerChannel;
  int XParam, YParam;
  bool XLog;
  std::uint32_t XMin, XMax, YMin;
  double XScale;
  int SumType;
  DrawnData Drawn;

  bool operator==(const BinsKey&) const = default;
};

TZTLineGraph::BinsKey TZTLineGraph::CurrentBinsKey() const {
  const AOptions& o = *Common().Options;
  return BinsKey{BinCount(),
                 o.ViewType == 2 ? 1 : 128,
                 o.ViewType == 0 && !NoColour,
                 XAxis.Param,
                 YAxis.Param,
                 XAxis.Log,
                 XAxis.Min,
                 XAxis.Max,
                 YAxis.Min,
                 XScale(),  // the binning scale
                 YBinSumTypeID,
                 DrawnData::Of(*this)};
}

// Bins added up ahead stand on the flags of one state of the data set (its Version and
// GroupsVersion) and on everything else the bins are added up from; they are used only after a
// delete of the grouped hits made in that very state, for the key the graph then has.
struct TZTLineGraph::BinsAhead {
  BinsKey Key;
  std::uint64_t FromVersion = 0, FromGroups = 0;
  ALineBins Bins;
  std::uint64_t Outside = 0;
  std::size_t Done = 0;  // records added, from the first
};

bool TZTLineGraph::WantsDeleteAhead() const {
  const TCommonData& common = Common();
  return common.HasData() && common.DataSet->GroupedCount > 0 && !common.Options->EventsView && !UsesLocation() &&
         !Bitmap.isNull() && SetupError.empty() && BinCount() > 0;
}

bool TZTLineGraph::DrawAhead(std::size_t pieces) {
  const ZTDataSet& data = *Common().DataSet;
  BinsKey key = CurrentBinsKey();
  key.Drawn.DeletedFlags = data.Version + 1;  // as the delete will leave it
  if (!ahead_ || ahead_->FromVersion != data.Version || ahead_->FromGroups != data.GroupsVersion ||
      !(ahead_->Key == key)) {
    auto fresh = std::make_unique<BinsAhead>(BinsAhead{std::move(key), data.Version, data.GroupsVersion, {}, 0, 0});
    fresh->Bins.Reset(fresh->Key.Rows, fresh->Key.Bins);
    ahead_ = std::move(fresh);
  }
  if (ahead_->Done >= data.Recs.size()) return false;
  const std::size_t end =
      std::min(data.Recs.size(), ahead_->Done + std::max<std::size_t>(pieces, 1) * ZTDataSet::PieceRecords);
  AddRecords(ahead_->Bins, ahead_->Outside, ahead_->Done, end, true);
  ahead_->Done = end;
  return true;
}

std::size_t TZTLineGraph::DeleteAheadDone() const { return ahead_ ? ahead_->Done : 0; }

bool TZTLineGraph::UseDeleteAhead(const BinsKey& key) {
  const ZTDataSet& data = *Common().DataSet;
  if (!ahead_ || !data.IsGroupedDeleteOf(ahead_->FromVersion, ahead_->FromGroups) || !(ahead_->Key == key))
    return false;
  std::unique_ptr<BinsAhead> ahead = std::move(ahead_);
  bins_ = std::move(ahead->Bins);
  BinCountValue = bins_.Bins();
  RowCount = bins_.Rows();
  PassEventCount = 0;
  AddRecords(bins_, ahead->Outside, ahead->Done, data.Recs.size(), false);  // the records not added yet
  OutsideCount = ahead->Outside;
  return true;
}

void TZTLineGraph::DrawDataPixels(QImage& bitmap) {
  const double pixelScale = XAxis.Scale;
  XAxis.Scale = XScale();
  struct RestoreScale {
    AGraphAxis& axis;
    double scale;
    ~RestoreScale() { axis.Scale = scale; }
  } restore{XAxis, pixelScale};

  // The bins added up for the same key before are put back as they were; else the hits are
  // added up and the bins kept in place of those used longest ago.
  const bool keep = !Common().Options->EventsView;
  std::optional<BinsKey> key;
  const KeptBins* kept = nullptr;
  if (keep) {
    key = CurrentBinsKey();
    kept = kept_.Use(*key);
  }
  if (kept != nullptr) {
    bins_.Restore(kept->Bins);
    BinCountValue = bins_.Bins();
    RowCount = bins_.Rows();
    OutsideCount = kept->Outside;
    PassEventCount = 0;
  } else {
    // The bins added up ahead of this delete, when it is one, or all the hits added up now.
    if (!keep || !UseDeleteAhead(*key)) FillBins();
    if (keep) kept_.Keep(*key, KeptBins{bins_.Keep(), OutsideCount});
  }
  const double peak = bins_.Finish(YBinSumTypeID, YCumTypeID);
  YAxis.Max = ALineBins::RescaledMax(peak, YAxis.Log, YAxis.Max);
  YAxis.UpdateScale(PlotBottom - PlotTop);
  DrawBins(bitmap);
}

bool TZTLineGraph::BinHeight(float value, int& height) const {
  const double v = value;
  if (YAxis.Log) {
    if (v == 0.0) return false;
    height = TruncPixel((std::log10(v) - AGraphAxis::F(YAxis.Min, true)) * YAxis.Scale);
    if (height == 0) height = TruncPixel(YAxis.Scale * 0.1);
    return true;
  }
  height = TruncPixel((v - static_cast<double>(YAxis.Min)) * YAxis.Scale);
  return true;
}

void TZTLineGraph::DrawBins(QImage& bitmap) {
  PixelCanvas canvas(bitmap);
  const AOptions& options = *Common().Options;
  const int bins = bins_.Bins();
  for (int r = 0; r < bins_.Rows(); ++r) {
    TRgb pen = Color(TColorRole::Point);
    if (options.ViewType == 0 && !NoColour) pen = ChannelPalette(r + 1);
    int penX = PlotLeft, penY = PlotBottom;
    auto lineTo = [&](int x, int y) {
      canvas.Line(penX, penY, x, y, pen);
      penX = x;
      penY = y;
    };
    int h = 0;
    switch (YCumTypeID) {
      case ctNone:
        if (YBinSumTypeID == bsSum) {
          // A sum over no hits is 0: a quiet stretch draws as no activity, not as a line bridging
          // it. A row without any hit draws nothing.
          if (!bins_.RowHasHits(r)) break;
          for (int j = 0; j < bins; ++j) {
            const ALineBins::Bin& bin = bins_.At(r, j);
            // Empty, or a zero on a logarithmic axis: at the bottom.
            if (bin.Count == 0.0f || !BinHeight(bin.Value, h)) h = 0;
            lineTo(PlotLeft + j, PlotBottom - h);
          }
          break;
        }
        for (int j = 0; j < bins; ++j) {
          const ALineBins::Bin& bin = bins_.At(r, j);
          if (bin.Count != 0.0f && BinHeight(bin.Value, h)) lineTo(PlotLeft + j, PlotBottom - h);
        }
        break;
      case ctFromLeft:
        for (int j = 0; j < bins; ++j) {
          if (!BinHeight(bins_.At(r, j).Value, h)) continue;
          lineTo(PlotLeft + j, penY);
          lineTo(PlotLeft + j, PlotBottom - h);
        }
        break;
      case ctFromRight:
        penX = PlotRight;
        for (int j = bins - 1; j >= 0; --j) {
          if (!BinHeight(bins_.At(r, j).Value, h)) continue;
          lineTo(PlotLeft + j, penY);
          lineTo(PlotLeft + j, PlotBottom - h);
        }
        break;
      default: break;
    }
  }
}

void TZTLineGraph::DrawDataTexts(QImage& bitmap) {
  GraphText text = LabelText(bitmap);
  const int h = text.Height();
  // The minimum was drawn with the axis; it is measured with the others so that the axis keeps
  // one form, and drawn again only when that form writes it otherwise.
  std::vector<YLabel> labels{{static_cast<double>(YAxis.Min), PlotBottom - h / 2, YAxis.Min >= 1000},
                             {static_cast<double>(YAxis.Max), PlotTop - h / 2}};
  if (YAxis.Log) {
    const std::vector<YLabel> decades = LogYLabels(h);
    labels.insert(labels.end(), decades.begin(), decades.end());
  } else {
    // Always 5 intervals; each label reads the value at its tick.
    const double min = YAxis.Min, range = static_cast<double>(YAxis.Max) - min;
    for (int i = 1; i <= 4; ++i)
      labels.push_back({min + range * (5 - i) / 5,
                        TruncPixel(static_cast<double>(i) * (PlotBottom - PlotTop) / 5 + PlotTop - h / 2)});
  }
  DrawYLabels(text, labels);
}

}  // namespace ae
