// A photo becomes a colouring page in six steps, all with OpenCV's core and imgproc:
//  1. The photo is fitted into the page inside a margin of paper and worked on at half that size, where a
//     mean-shift filter (pyrMeanShiftFiltering, chosen over a bilateral filter because it leaves flat
//     patches rather than soft ones) flattens texture while it keeps the edges between things.
//  2. Its colours are quantised by k-means in CIE Lab, where distances follow what the eye sees; the seed,
//     the samples and the attempts are fixed, so the same photo always gives the same colours. Nothing of
//     it depends on OpenCV's threads: they only share out rows and samples.
//  3. Connected pieces of one colour (connectedComponentsWithStats) become the regions of a graph. Specks
//     go into the neighbour they share the longest border with; pairs of neighbours merge, the one whose
//     border costs least first (the colour step and the sharpness of the photo's edge along the border,
//     weighed a little by size, as Ward's criterion does), to a few times the level's count; a watershed
//     then moves the borders onto the photo's sharpest edges nearby, and the merging goes on until the
//     level's count and smallest size hold and no border is too faint to be worth a line.
//  4. At the page's own size each region is smoothed (a blurred mask, the strongest wins each pixel) and
//     opened with a disc, so no part of a region is too narrow to survive its outline: a neck thinner than
//     two lines would close into a speck a child cannot colour.
//  5. The borders between regions, and the frame around the photo, are drawn as lines of kPageLineWidth:
//     black, their alpha the coverage of the pixel from a distance transform, as our own drawings have.
//  6. The finished page is read back as the fill bucket reads it (MapRegions); a region that still came out
//     too small is merged away and the lines are drawn again.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "paint/photo/PageRegions.h"
#include "paint/photo/PhotoToPage.h"

namespace paint {

namespace {

// White paper around the photo: the frame line runs along the photo's edge, so the photo's outer regions
// are closed, and the paper outside it touches the page's edge, where no fill check counts it.
constexpr int kPaperMargin = 32;
constexpr int kFitSide = kPageSide - 2 * kPaperMargin;
// The smallest photo side worth a page: smaller ones have no shapes left to outline.
constexpr int kMinPhotoSide = 48;
// Segmentation runs at this fraction of the fitted size: fast, and texture finer than it is noise anyway.
constexpr double kWorkScale = 0.5;
// The blur that rounds outlines at the page's size, in pixels: the wiggles a border takes through fur or
// grain go, so lines run as a hand would draw them; shapes a few lines wide keep their corners.
constexpr double kOutlineSigma = 11.0;
// No part of a region is narrower than this, so two lines leave a gap a fill still passes.
constexpr int kThinnestPart = 2 * kPageLineWidth + 1;
constexpr std::uint64_t kQuantiseSeed = 0x5eed'c0102ULL;
// How much a colour step between two regions counts against the sharpness of the edge between them.
constexpr double kColourWeight = 0.25;
// The first merges stop at this many times the level's count of regions, before the borders move to edges.
constexpr int kFirstCut = 3;
// How far inside its border a region's seed for the watershed starts, in work pixels.
constexpr int kSeedInset = 2;
// How much the sizes of two regions hold them apart (Ward's criterion has 1): low, so contrast decides.
constexpr double kSizeWeight = 0.25;
// The blur, in work pixels, under which texture stops counting as an edge.
constexpr double kEdgeSigma = 2.0;

// How one level cuts a photo up: how many colours, how many regions at most it aims for (below the hard
// limit of LimitsOf), the smallest region area as a multiple of the smallest side squared, and the contrast
// under which a border is not worth a line at all (shades of one fur, the grain of a table).
struct Tuning {
  int colours;
  int targetRegions;
  double areaOverSide;
  double faintBorder;
};

Tuning TuningOf(PageLevel level) {
  switch (level) {
    case PageLevel::Easy:
      return {8, 30, 1.0, 5.5};
    case PageLevel::Medium:
      return {10, 60, 0.9, 5.0};
    case PageLevel::Detailed:
      return {12, 110, 0.8, 4.0};
  }
  return {8, 30, 1.0, 5.5};
}

// Progress and the stop flag of one conversion.
class Steps {
public:
  Steps(const std::function<void(float)>& progress, const std::atomic<bool>* stop) : progress_(progress), stop_(stop) {}
  bool Stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  void Report(float fraction) const {
    if (progress_) progress_(fraction);
  }

private:
  const std::function<void(float)>& progress_;
  const std::atomic<bool>* stop_;
};

// The photo's colours on white paper (where it is see-through), as 8-bit RGB.
cv::Mat OnWhite(const engine::Image& photo) {
  cv::Mat rgb(photo.height, photo.width, CV_8UC3);
  for (int y = 0; y < photo.height; ++y) {
    const std::uint8_t* in = photo.rgba.data() + std::size_t(y) * std::size_t(photo.width) * 4;
    auto* out = rgb.ptr<std::uint8_t>(y);
    for (int x = 0; x < photo.width; ++x, in += 4, out += 3)
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((in[c] * in[3] + 255 * (255 - in[3]) + 127) / 255);
  }
  return rgb;
}

cv::Mat Resized(const cv::Mat& image, cv::Size size) {
  cv::Mat out;
  const bool smaller = size.width < image.cols;
  cv::resize(image, out, size, 0, 0, smaller ? cv::INTER_AREA : cv::INTER_LINEAR);
  return out;
}

// The strength of the photo's edges: the gradient of its Lab colours, about the colour step across a
// sharp edge.
cv::Mat EdgesOf(const cv::Mat& lab) {
  cv::Mat gx, gy, magnitude;
  cv::Sobel(lab, gx, CV_32F, 1, 0, 3, 0.25);
  cv::Sobel(lab, gy, CV_32F, 0, 1, 3, 0.25);
  cv::Mat squares = gx.mul(gx) + gy.mul(gy);
  std::vector<cv::Mat> channels;
  cv::split(squares, channels);
  cv::sqrt(channels[0] + channels[1] + channels[2], magnitude);
  return magnitude;
}

cv::Mat ToLab(const cv::Mat& rgb) {
  cv::Mat unit, lab;
  rgb.convertTo(unit, CV_32FC3, 1.0 / 255.0);
  cv::cvtColor(unit, lab, cv::COLOR_RGB2Lab);
  return lab;
}

// The index of the nearest of the k-means colours, per pixel.
cv::Mat Quantise(const cv::Mat& lab, int colours) {
  // Samples on a fixed grid: every pixel would cost more time and change no colour a child would see.
  constexpr int kStride = 3;
  std::vector<cv::Vec3f> samples;
  for (int y = 0; y < lab.rows; y += kStride)
    for (int x = 0; x < lab.cols; x += kStride) samples.push_back(lab.at<cv::Vec3f>(y, x));
  colours = std::min<int>(colours, static_cast<int>(samples.size()));
  cv::Mat data(static_cast<int>(samples.size()), 3, CV_32F, samples.data());
  cv::Mat assigned, centres;
  // k-means draws its first centres from the calling thread's generator: a fixed state makes every run
  // pick the same ones, and the thread's own state is given back.
  const cv::RNG before = cv::theRNG();
  cv::theRNG() = cv::RNG(kQuantiseSeed);
  cv::kmeans(data, colours, assigned, cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.2), 3,
             cv::KMEANS_PP_CENTERS, centres);
  cv::theRNG() = before;
  cv::Mat index(lab.size(), CV_32S);
  for (int y = 0; y < lab.rows; ++y) {
    const auto* p = lab.ptr<cv::Vec3f>(y);
    auto* out = index.ptr<int>(y);
    for (int x = 0; x < lab.cols; ++x) {
      float best = std::numeric_limits<float>::max();
      int nearest = 0;
      for (int k = 0; k < centres.rows; ++k) {
        const float* c = centres.ptr<float>(k);
        const float d0 = p[x][0] - c[0], d1 = p[x][1] - c[1], d2 = p[x][2] - c[2];
        const float d = d0 * d0 + d1 * d1 + d2 * d2;
        if (d < best) best = d, nearest = k;
      }
      out[x] = nearest;
    }
  }
  return index;
}

// The connected pieces of an image: each pixel's piece, numbered from 0, with each piece's area and box.
struct Pieces {
  cv::Mat labels;
  std::vector<int> areas;
  std::vector<cv::Rect> boxes;

  int count() const { return static_cast<int>(areas.size()); }
};

// The bounding box of every region of a label image.
std::vector<cv::Rect> BoxesOf(const cv::Mat& labels, int count) {
  std::vector<cv::Rect> boxes(static_cast<std::size_t>(count));
  std::vector<bool> seen(static_cast<std::size_t>(count), false);
  for (int y = 0; y < labels.rows; ++y) {
    const int* l = labels.ptr<int>(y);
    for (int x = 0; x < labels.cols; ++x) {
      if (l[x] < 0) continue;
      const auto k = static_cast<std::size_t>(l[x]);
      const cv::Rect pixel(x, y, 1, 1);
      boxes[k] = seen[k] ? (boxes[k] | pixel) : pixel;
      seen[k] = true;
    }
  }
  return boxes;
}

// Splits an image of values 0..valueCount-1 into its 4-connected pieces of one value.
Pieces LabelPieces(const cv::Mat& values, int valueCount) {
  const std::vector<cv::Rect> boxes = BoxesOf(values, valueCount);
  Pieces pieces;
  pieces.labels.create(values.size(), CV_32S);
  int count = 0;
  cv::Mat mask, labels, stats, centroids;
  for (int k = 0; k < valueCount; ++k) {
    const cv::Rect box = boxes[static_cast<std::size_t>(k)];
    // A value no pixel has.
    if (box.empty()) continue;
    cv::compare(values(box), k, mask, cv::CMP_EQ);
    const int found = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 4, CV_32S);
    for (int y = 0; y < box.height; ++y) {
      const int* l = labels.ptr<int>(y);
      const std::uint8_t* m = mask.ptr<std::uint8_t>(y);
      int* out = pieces.labels.ptr<int>(box.y + y) + box.x;
      for (int x = 0; x < box.width; ++x)
        if (m[x]) out[x] = count + l[x] - 1;
    }
    // Component 0 is the background of the mask.
    for (int c = 1; c < found; ++c) {
      const int* st = stats.ptr<int>(c);
      pieces.areas.push_back(st[cv::CC_STAT_AREA]);
      pieces.boxes.emplace_back(box.x + st[cv::CC_STAT_LEFT], box.y + st[cv::CC_STAT_TOP], st[cv::CC_STAT_WIDTH],
                                st[cv::CC_STAT_HEIGHT]);
    }
    count += found - 1;
  }
  return pieces;
}

// Regions of a picture and how they border on each other, merged step by step. Each region knows its
// area, bounding box and mean colour; merging keeps the union of both under the bigger one's number.
class RegionGraph {
public:
  // Every piece is a region to start with; lab is each pixel's colour, edges the photo's edge strength there.
  RegionGraph(const Pieces& start, const cv::Mat& lab, const cv::Mat& edges)
      : parent_(static_cast<std::size_t>(start.count())) {
    const int count = start.count();
    const cv::Mat& pieces = start.labels;
    regions_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      parent_[static_cast<std::size_t>(i)] = i;
      regions_[static_cast<std::size_t>(i)].area = start.areas[static_cast<std::size_t>(i)];
      regions_[static_cast<std::size_t>(i)].box = start.boxes[static_cast<std::size_t>(i)];
    }
    for (int y = 0; y < pieces.rows; ++y) {
      const int* p = pieces.ptr<int>(y);
      const int* below = y + 1 < pieces.rows ? pieces.ptr<int>(y + 1) : nullptr;
      const auto* c = lab.ptr<cv::Vec3f>(y);
      const float* e = edges.ptr<float>(y);
      const float* eBelow = below ? edges.ptr<float>(y + 1) : nullptr;
      for (int x = 0; x < pieces.cols; ++x) {
        Region& r = regions_[static_cast<std::size_t>(p[x])];
        r.colourSum += cv::Vec3d(c[x][0], c[x][1], c[x][2]);
        if (x + 1 < pieces.cols && p[x + 1] != p[x]) Touch(p[x], p[x + 1], std::max(e[x], e[x + 1]));
        if (below && below[x] != p[x]) Touch(p[x], below[x], std::max(e[x], eBelow[x]));
      }
    }
    alive_ = count;
  }

  int alive() const { return alive_; }

  int Find(int i) {
    while (parent_[static_cast<std::size_t>(i)] != i) {
      auto& up = parent_[static_cast<std::size_t>(i)];
      up = parent_[static_cast<std::size_t>(up)];
      i = up;
    }
    return i;
  }

  // Merges specks (area under tinyArea) into the neighbour each shares the longest border with, smallest
  // first, so noise is gone before colours are weighed.
  void MergeSpecks(int tinyArea, const Steps& steps) {
    std::set<std::pair<int, int>> bySize;
    for (int i = 0; i < static_cast<int>(regions_.size()); ++i)
      if (regions_[static_cast<std::size_t>(i)].area < tinyArea) bySize.insert({regions_[std::size_t(i)].area, i});
    int done = 0;
    while (!bySize.empty()) {
      if (++done % 256 == 0 && steps.Stopped()) return;
      const int i = bySize.begin()->second;
      bySize.erase(bySize.begin());
      const Region& r = regions_[static_cast<std::size_t>(i)];
      if (r.borders.empty()) continue;
      int into = r.borders.begin()->first, longest = -1;
      for (const auto& [n, border] : r.borders)
        if (border.length > longest) longest = border.length, into = n;
      bySize.erase({regions_[static_cast<std::size_t>(into)].area, into});
      const int kept = Merge(i, into);
      if (regions_[static_cast<std::size_t>(kept)].area < tinyArea) bySize.insert({regions_[std::size_t(kept)].area, kept});
    }
  }

  // Merges until no region is smaller than minArea or narrower than minSide either way, and at most
  // target regions are left. Regions marked in forced merge once whatever their size (the mark goes).
  void MergeToLimits(int target, int minArea, int minSide, double faintBorder, const Steps& steps,
                     std::vector<bool>* forced = nullptr) {
    for (int done = 0;; ++done) {
      if (done % 64 == 63 && steps.Stopped()) return;
      // The smallest region that breaks a limit goes first, into its most fitting neighbour.
      int small = -1;
      for (int i = 0; i < static_cast<int>(regions_.size()); ++i) {
        const Region& r = regions_[static_cast<std::size_t>(i)];
        if (r.area == 0 || r.borders.empty()) continue;
        const bool tooSmall = r.area < minArea || r.box.width < minSide || r.box.height < minSide ||
                              (forced && (*forced)[static_cast<std::size_t>(i)]);
        if (tooSmall && (small < 0 || r.area < regions_[static_cast<std::size_t>(small)].area)) small = i;
      }
      if (small >= 0) {
        const int kept = Merge(small, BestNeighbour(small));
        if (forced) (*forced)[static_cast<std::size_t>(small)] = (*forced)[static_cast<std::size_t>(kept)] = false;
        continue;
      }
      double cheapest = std::numeric_limits<double>::max(), faintest = cheapest;
      int a = -1, b = -1, fa = -1, fb = -1;
      for (int i = 0; i < static_cast<int>(regions_.size()); ++i)
        for (const auto& [n, border] : regions_[static_cast<std::size_t>(i)].borders)
          if (n > i) {
            const double cost = MergeCost(i, n, border);
            if (cost < cheapest) cheapest = cost, a = i, b = n;
            const double contrast = Contrast(i, n, border);
            if (contrast < faintest) faintest = contrast, fa = i, fb = n;
          }
      // A border nobody would draw (shades of one fur, one wall) goes whatever the count.
      if (fa >= 0 && faintest < faintBorder) {
        Merge(fa, fb);
        continue;
      }
      if (alive_ <= target || a < 0) return;
      Merge(a, b);
    }
  }

  cv::Vec3f ColourOf(int i) const {
    const Region& r = regions_[static_cast<std::size_t>(i)];
    const cv::Vec3d mean = r.colourSum / std::max(1, r.area);
    return {static_cast<float>(mean[0]), static_cast<float>(mean[1]), static_cast<float>(mean[2])};
  }

  // Every surviving region numbered from 0 in the order of its old number; its colour in colours.
  std::vector<int> Compact(std::vector<cv::Vec3f>& colours) {
    std::vector<int> number(regions_.size(), -1);
    colours.clear();
    for (int i = 0; i < static_cast<int>(regions_.size()); ++i)
      if (Find(i) == i) {
        number[static_cast<std::size_t>(i)] = static_cast<int>(colours.size());
        colours.push_back(ColourOf(i));
      }
    for (int i = 0; i < static_cast<int>(regions_.size()); ++i)
      number[static_cast<std::size_t>(i)] = number[static_cast<std::size_t>(Find(i))];
    return number;
  }

private:
  // What two neighbours share: how many pixel edges, and the photo's edge strength summed along them.
  struct Border {
    int length = 0;
    double strength = 0;

    Border& operator+=(const Border& other) {
      length += other.length;
      strength += other.strength;
      return *this;
    }
  };

  struct Region {
    int area = 0;
    cv::Rect box;
    cv::Vec3d colourSum{0, 0, 0};
    std::map<int, Border> borders;
  };

  void Touch(int a, int b, float strength) {
    regions_[static_cast<std::size_t>(a)].borders[b] += Border{1, strength};
    regions_[static_cast<std::size_t>(b)].borders[a] += Border{1, strength};
  }

  double ColourDistance(int a, int b) const { return cv::norm(ColourOf(a) - ColourOf(b)); }

  // How much of the picture a merge would lose: the colour step between the two and how sharp the photo's
  // edge along their border is (a border through soft fur costs little, the rim of an eye much), weighed by
  // their sizes as Ward's criterion does, so small regions go before large ones.
  double MergeCost(int a, int b, const Border& border) const {
    const double na = regions_[static_cast<std::size_t>(a)].area, nb = regions_[static_cast<std::size_t>(b)].area;
    return std::pow(na * nb / (na + nb), kSizeWeight) * Contrast(a, b, border);
  }

  double Contrast(int a, int b, const Border& border) const {
    return kColourWeight * ColourDistance(a, b) + border.strength / std::max(1, border.length);
  }

  // The neighbour a small region joins: a long shared border counts, and so do a near colour and a soft edge.
  int BestNeighbour(int i) const {
    double best = -1;
    int into = -1;
    for (const auto& [n, border] : regions_[static_cast<std::size_t>(i)].borders) {
      const double score = border.length / (1.0 + Contrast(i, n, border) / 10.0);
      if (score > best) best = score, into = n;
    }
    return into;
  }

  // Joins a and b; returns the number the union keeps.
  int Merge(int a, int b) {
    if (regions_[static_cast<std::size_t>(a)].area > regions_[static_cast<std::size_t>(b)].area) std::swap(a, b);
    Region& gone = regions_[static_cast<std::size_t>(a)];
    Region& kept = regions_[static_cast<std::size_t>(b)];
    for (const auto& [n, border] : gone.borders) {
      if (n == b) continue;
      kept.borders[n] += border;
      auto& theirs = regions_[static_cast<std::size_t>(n)].borders;
      theirs.erase(a);
      theirs[b] += border;
    }
    kept.borders.erase(a);
    kept.area += gone.area;
    kept.box |= gone.box;
    kept.colourSum += gone.colourSum;
    gone = Region{};
    parent_[static_cast<std::size_t>(a)] = b;
    --alive_;
    return b;
  }

  std::vector<Region> regions_;
  std::vector<int> parent_;
  int alive_ = 0;
};

cv::Mat Relabelled(const cv::Mat& pieces, const std::vector<int>& number) {
  cv::Mat out(pieces.size(), CV_32S);
  for (int y = 0; y < pieces.rows; ++y) {
    const int* p = pieces.ptr<int>(y);
    int* o = out.ptr<int>(y);
    for (int x = 0; x < pieces.cols; ++x) o[x] = number[static_cast<std::size_t>(p[x])];
  }
  return out;
}

cv::Rect Grown(const cv::Rect& box, int by, cv::Size within) {
  return cv::Rect(box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by) & cv::Rect(cv::Point(), within);
}

// Grows the labels from firstKept up into the pixels below it, one ring a pass, until no such pixel borders a
// label: each takes the label of its left, right, upper or lower neighbour, the first of them that has one.
void GiveToNeighbours(cv::Mat& labels, int firstKept) {
  for (bool changed = true; changed;) {
    changed = false;
    cv::Mat next = labels.clone();
    for (int y = 0; y < labels.rows; ++y) {
      const int* l = labels.ptr<int>(y);
      const int* up = y > 0 ? labels.ptr<int>(y - 1) : nullptr;
      const int* down = y + 1 < labels.rows ? labels.ptr<int>(y + 1) : nullptr;
      int* n = next.ptr<int>(y);
      for (int x = 0; x < labels.cols; ++x) {
        if (l[x] >= firstKept) continue;
        int from = firstKept - 1;
        if (x > 0 && l[x - 1] >= firstKept)
          from = l[x - 1];
        else if (x + 1 < labels.cols && l[x + 1] >= firstKept)
          from = l[x + 1];
        else if (up && up[x] >= firstKept)
          from = up[x];
        else if (down && down[x] >= firstKept)
          from = down[x];
        if (from >= firstKept) n[x] = from, changed = true;
      }
    }
    labels = next;
  }
}

// Moves the borders between regions onto the photo's sharpest edges nearby: each region keeps its inside
// as a seed, and a watershed over the softened photo lets the seeds grow until they meet, which they do
// where the photo changes most. Colour clusters alone draw their borders wherever a shade crosses a
// threshold, which in fur or skin wanders; the edges of things are where the photo changes sharply.
cv::Mat SnappedToEdges(const cv::Mat& labels, int count, const cv::Mat& softRgb) {
  // Seeds are numbered from 1; 0 is unset, and the watershed marks the borders between basins -1.
  constexpr int kUnset = 0;
  cv::Mat markers(labels.size(), CV_32S, cv::Scalar(kUnset));
  const std::vector<cv::Rect> boxes = BoxesOf(labels, count);
  const cv::Mat ring = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * kSeedInset + 1, 2 * kSeedInset + 1));
  cv::Mat mask, inside;
  for (int k = 0; k < count; ++k) {
    const cv::Rect roi = boxes[static_cast<std::size_t>(k)];
    if (roi.empty()) continue;
    cv::compare(labels(roi), k, mask, cv::CMP_EQ);
    cv::erode(mask, inside, ring, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    // A region too thin to keep an inside keeps all of itself as its seed.
    if (cv::countNonZero(inside) == 0) inside = mask;
    markers(roi).setTo(k + 1, inside);
  }
  cv::watershed(softRgb, markers);
  // The watershed leaves a line of border pixels between the basins (and along the image's edge): each
  // goes to a basin beside it.
  GiveToNeighbours(markers, kUnset + 1);
  cv::Mat snapped;
  markers.convertTo(snapped, CV_32S, 1, -1);
  // A photo without a single basin keeps its regions as they were.
  if (snapped.at<int>(0, 0) < 0) return labels;
  return snapped;
}

// Rounds every region's outline: each pixel goes to the region whose blurred mask is strongest there.
cv::Mat Smoothed(const cv::Mat& labels, int count, double sigma, const Steps& steps) {
  // Three box blurs of this width make a blur of about sigma, at a cost that does not grow with it.
  const int box = static_cast<int>(std::lround(std::sqrt(4 * sigma * sigma + 1))) | 1;
  const int reach = 3 * (box / 2) + 1;
  cv::Mat strongest(labels.size(), CV_8U, cv::Scalar(0));
  cv::Mat out = labels.clone();
  const std::vector<cv::Rect> boxes = BoxesOf(labels, count);
  cv::Mat mask, blurred;
  for (int k = 0; k < count; ++k) {
    if (steps.Stopped()) return out;
    const cv::Rect roi = Grown(boxes[static_cast<std::size_t>(k)], reach, labels.size());
    if (roi.empty()) continue;
    cv::compare(labels(roi), k, mask, cv::CMP_EQ);
    cv::blur(mask, blurred, cv::Size(box, box), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    cv::blur(blurred, blurred, cv::Size(box, box), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    cv::blur(blurred, blurred, cv::Size(box, box), cv::Point(-1, -1), cv::BORDER_REPLICATE);
    for (int y = 0; y < roi.height; ++y) {
      const std::uint8_t* b = blurred.ptr<std::uint8_t>(y);
      std::uint8_t* s = strongest.ptr<std::uint8_t>(roi.y + y) + roi.x;
      int* o = out.ptr<int>(roi.y + y) + roi.x;
      for (int x = 0; x < roi.width; ++x)
        if (b[x] > s[x]) s[x] = b[x], o[x] = k;
    }
  }
  return out;
}

// Takes from every region the parts narrower than kThinnestPart (a morphological opening with a disc)
// and gives those pixels to the nearest region that keeps its own there.
cv::Mat WithoutNarrowParts(const cv::Mat& labels, int count, const Steps& steps) {
  constexpr int kUnassigned = -1;
  const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(kThinnestPart, kThinnestPart));
  const int reach = kThinnestPart / 2 + 1;
  cv::Mat out(labels.size(), CV_32S, cv::Scalar(kUnassigned));
  const std::vector<cv::Rect> boxes = BoxesOf(labels, count);
  cv::Mat mask, opened;
  for (int k = 0; k < count; ++k) {
    if (steps.Stopped()) return labels;
    const cv::Rect roi = Grown(boxes[static_cast<std::size_t>(k)], reach, labels.size());
    if (roi.empty()) continue;
    cv::compare(labels(roi), k, mask, cv::CMP_EQ);
    // Beyond the photo's edge is the frame, not more of the region: a strip along it gets no wider there.
    cv::morphologyEx(mask, opened, cv::MORPH_OPEN, disc, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    for (int y = 0; y < roi.height; ++y) {
      const std::uint8_t* m = opened.ptr<std::uint8_t>(y);
      int* o = out.ptr<int>(roi.y + y) + roi.x;
      for (int x = 0; x < roi.width; ++x)
        if (m[x]) o[x] = k;
    }
  }
  // The taken pixels lie in thin bands between kept regions: a few rings of growth give them all away.
  GiveToNeighbours(out, kUnassigned + 1);
  // A photo with no region left wide enough keeps what it had.
  if (out.at<int>(0, 0) == kUnassigned) return labels;
  return out;
}

// The page's lines: a label image of the whole page (the paper around the photo is one more label) drawn
// as black lines of kPageLineWidth centred on every border between two labels.
engine::Image DrawLines(const cv::Mat& pageLabels) {
  // Pixels on either side of a border are 0, the rest 255, for the distance transform.
  cv::Mat far(pageLabels.size(), CV_8U, cv::Scalar(255));
  for (int y = 0; y < pageLabels.rows; ++y) {
    const int* l = pageLabels.ptr<int>(y);
    const int* below = y + 1 < pageLabels.rows ? pageLabels.ptr<int>(y + 1) : nullptr;
    std::uint8_t* f = far.ptr<std::uint8_t>(y);
    std::uint8_t* fBelow = below ? far.ptr<std::uint8_t>(y + 1) : nullptr;
    for (int x = 0; x < pageLabels.cols; ++x) {
      if (x + 1 < pageLabels.cols && l[x + 1] != l[x]) f[x] = f[x + 1] = 0;
      if (below && below[x] != l[x]) f[x] = fBelow[x] = 0;
    }
  }
  cv::Mat distance;
  cv::distanceTransform(far, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
  // A marked pixel's centre is half a pixel from the border itself; a pixel is covered as far as it lies
  // within half the line's width of the border, with one pixel of falling edge.
  const float half = kPageLineWidth / 2.0f;
  engine::Image page;
  page.width = pageLabels.cols;
  page.height = pageLabels.rows;
  page.rgba.assign(std::size_t(page.width) * std::size_t(page.height) * 4, 0);
  for (int y = 0; y < page.height; ++y) {
    const float* d = distance.ptr<float>(y);
    std::uint8_t* out = page.rgba.data() + std::size_t(y) * std::size_t(page.width) * 4;
    for (int x = 0; x < page.width; ++x) {
      const float cover = std::clamp(half - d[x], 0.0f, 1.0f);
      out[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(cover * 255.0f));
    }
  }
  return page;
}

cv::Mat OnPage(const cv::Mat& labels, cv::Point at) {
  cv::Mat page(kPageSide, kPageSide, CV_32S, cv::Scalar(-1));
  labels.copyTo(page(cv::Rect(at, labels.size())));
  return page;
}

// The conversion itself; PhotoToPage stands guard over it.
std::optional<PhotoPage> Convert(const engine::Image& photo, PageLevel level, std::string& error, const Steps& steps) {
  if (photo.Empty() || photo.rgba.size() < std::size_t(photo.width) * std::size_t(photo.height) * 4 ||
      std::min(photo.width, photo.height) < kMinPhotoSide) {
    error = "This photo is too small to make a page. Try a bigger one.";
    engine::Log::Warning("Photo: a photo of " + std::to_string(photo.width) + " x " + std::to_string(photo.height) +
                         " is too small for a page");
    return std::nullopt;
  }
  const PageLimits limits = LimitsOf(level);
  const Tuning tuning = TuningOf(level);
  const double fit = static_cast<double>(kFitSide) / std::max(photo.width, photo.height);
  const cv::Size fitSize(std::max(1, static_cast<int>(std::lround(photo.width * fit))),
                         std::max(1, static_cast<int>(std::lround(photo.height * fit))));
  const cv::Size workSize(std::max(1, static_cast<int>(std::lround(fitSize.width * kWorkScale))),
                          std::max(1, static_cast<int>(std::lround(fitSize.height * kWorkScale))));
  const cv::Point at((kPageSide - fitSize.width) / 2, (kPageSide - fitSize.height) / 2);
  auto stopped = [&] {
    if (!steps.Stopped()) return false;
    error = "The page was not finished.";
    return true;
  };

  // 1. Flatten texture at the work size.
  const cv::Mat rgb = Resized(OnWhite(photo), workSize);
  cv::Mat flat;
  cv::pyrMeanShiftFiltering(rgb, flat, 10, 25, 1);
  steps.Report(0.15f);
  if (stopped()) return std::nullopt;

  // 2. Quantise the colours.
  const cv::Mat lab = ToLab(flat);
  // Edges of the photo itself, blurred: the filter above leaves steps of its own between flat patches of
  // fur or grass, which a blur of the photo does not have, while the edge of an eye or a sleeve stays.
  cv::Mat blurredLab;
  cv::GaussianBlur(ToLab(rgb), blurredLab, cv::Size(), kEdgeSigma);
  const cv::Mat edges = EdgesOf(blurredLab);
  const cv::Mat colourIndex = Quantise(lab, tuning.colours);
  steps.Report(0.3f);
  if (stopped()) return std::nullopt;

  // 3. Merge pieces into regions, at the work size: sizes there are a quarter of the page's.
  const int minSide = limits.minSide + kPageLineWidth;
  const auto minArea = static_cast<int>(tuning.areaOverSide * minSide * minSide);
  const double workArea = kWorkScale * kWorkScale;
  Pieces pieces = LabelPieces(colourIndex, tuning.colours);
  std::vector<cv::Vec3f> colours;
  cv::Mat labels;
  {
    // First the colour pieces, cut down to a few times the level's count ...
    RegionGraph graph(pieces, lab, edges);
    graph.MergeSpecks(std::max(4, static_cast<int>(minArea * workArea / 8)), steps);
    graph.MergeToLimits(tuning.targetRegions * kFirstCut, static_cast<int>(minArea * workArea / 4),
                        static_cast<int>(minSide * kWorkScale / 2), 0, steps);
    labels = Relabelled(pieces.labels, graph.Compact(colours));
  }
  if (stopped()) return std::nullopt;
  {
    // ... then their borders moved onto the photo's edges, and merged to the level's limits.
    cv::Mat softRgb;
    cv::GaussianBlur(rgb, softRgb, cv::Size(), kEdgeSigma);
    labels = SnappedToEdges(labels, static_cast<int>(colours.size()), softRgb);
    pieces = LabelPieces(labels, static_cast<int>(colours.size()));
    RegionGraph graph(pieces, lab, edges);
    graph.MergeToLimits(tuning.targetRegions, static_cast<int>(minArea * workArea),
                        static_cast<int>(minSide * kWorkScale), tuning.faintBorder, steps);
    labels = Relabelled(pieces.labels, graph.Compact(colours));
  }
  steps.Report(0.55f);
  if (stopped()) return std::nullopt;

  // 4. At the page's size: smooth outlines, no narrow parts.
  cv::Mat big;
  cv::resize(labels, big, fitSize, 0, 0, cv::INTER_NEAREST);
  big = Smoothed(big, static_cast<int>(colours.size()), kOutlineSigma, steps);
  steps.Report(0.7f);
  if (stopped()) return std::nullopt;
  big = WithoutNarrowParts(big, static_cast<int>(colours.size()), steps);
  steps.Report(0.8f);
  if (stopped()) return std::nullopt;

  // The colour of each region, per pixel, for the merges that follow at this size.
  cv::Mat bigLab(fitSize, CV_32FC3);
  for (int y = 0; y < big.rows; ++y) {
    const int* l = big.ptr<int>(y);
    auto* c = bigLab.ptr<cv::Vec3f>(y);
    for (int x = 0; x < big.cols; ++x) c[x] = colours[static_cast<std::size_t>(l[x])];
  }
  cv::Mat bigEdges;
  cv::resize(edges, bigEdges, fitSize, 0, 0, cv::INTER_LINEAR);
  pieces = LabelPieces(big, static_cast<int>(colours.size()));
  RegionGraph graph(pieces, bigLab, bigEdges);
  graph.MergeToLimits(limits.maxRegions, minArea / 2, minSide, 0, steps);

  // 5 and 6. Draw, read back as the fill bucket does, merge what came out too small, and draw again.
  std::vector<bool> forced(static_cast<std::size_t>(pieces.count()), false);
  for (int round = 0;; ++round) {
    if (stopped()) return std::nullopt;
    std::vector<cv::Vec3f> unused;
    const std::vector<int> number = graph.Compact(unused);
    const cv::Mat regions = Relabelled(pieces.labels, number);
    const cv::Mat pageLabels = OnPage(regions, at);
    engine::Image lines = DrawLines(pageLabels);
    const RegionMap map = MapRegions(lines);
    steps.Report(0.9f + 0.02f * std::min(round, 4));
    bool good = static_cast<int>(map.regions.size()) <= limits.maxRegions;
    for (std::size_t r = 0; r < map.regions.size(); ++r) {
      const PageRegion& region = map.regions[r];
      if (region.Width() >= limits.minSide && region.Height() >= limits.minSide) continue;
      good = false;
      // The region's graph piece: the piece under any of its pixels.
      const std::size_t first = std::size_t(region.minY) * kPageSide;
      for (int x = region.minX; x <= region.maxX; ++x)
        if (map.label[first + std::size_t(x)] == static_cast<int>(r)) {
          const int piece = pieces.labels.at<int>(region.minY - at.y, x - at.x);
          forced[static_cast<std::size_t>(graph.Find(piece))] = true;
          break;
        }
    }
    if (good || round == 8) {
      if (static_cast<int>(map.regions.size()) < limits.minRegions) {
        error = "This photo has too little in it to make a page. Try another one.";
        engine::Log::Warning("Photo: only " + std::to_string(map.regions.size()) + " regions at " +
                             std::string(NameOf(level)));
        return std::nullopt;
      }
      if (!good) engine::Log::Warning("Photo: the page keeps a region under the level's size");
      steps.Report(1.0f);
      error.clear();
      return PhotoPage{std::move(lines), static_cast<int>(map.regions.size())};
    }
    // Rendered regions can outnumber the graph's when an outline pinches one in two: merge that many more.
    const int excess = std::max(0, static_cast<int>(map.regions.size()) - limits.maxRegions);
    graph.MergeToLimits(graph.alive() - excess, minArea / 2, minSide, 0, steps, &forced);
  }
}

}  // namespace

std::optional<PhotoPage> PhotoToPage(const engine::Image& photo, PageLevel level, std::string& error,
                                     const std::function<void(float)>& progress, const std::atomic<bool>* stop) {
  // OpenCV reports its own failures (and a photo too large for memory) by throwing: the photo is refused.
  try {
    return Convert(photo, level, error, Steps(progress, stop));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Photo: the conversion failed: ") + e.what());
    error = "This photo could not be made into a page. Try another one.";
    return std::nullopt;
  }
}

}  // namespace paint
