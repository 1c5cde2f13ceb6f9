// Per-image cost of the analysis, against an FFTW3-based pipeline of the same steps.
// Every case runs over the same corpus of images. Ends with a table of medians and
// each case's ratio to BM_FftwPipeline, and importing a picture against analysing a
// file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/recognizer_dialog.h"
#include "fftw_pipeline.h"
#include "filter/frequency_filter.h"
#include "image/bmp_writer.h"
#include "image/import_picture.h"
#include "image/open_image.h"
#include "platform/headless_host.h"
#include "image_corpus.h"
#include "picture_builder.h"
#include "base/processors.h"
#include "recognition/analysis.h"
#include "recognition/evaluation.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"
#include "spectrum/spectrum.h"
#include "spectrum/spectrum_kernels.h"

namespace {

const std::vector<zintara::testing::CorpusImage>& Corpus() {
    static const auto corpus = zintara::testing::MakeCorpus(8);  // 88 images of every kind
    return corpus;
}

// The corpus written as BMP files into a folder that goes when the program ends.
struct CorpusFolder {
    std::string dir;
    std::vector<std::string> paths;
    CorpusFolder() {
        char pattern[] = "/tmp/zintara-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        for (size_t i = 0; i < Corpus().size(); ++i) {
            paths.push_back(dir + "/" + std::to_string(i) + ".bmp");
            zintara::WriteGreyBmp(paths.back().c_str(), Corpus()[i].data());
        }
    }
    ~CorpusFolder() { std::filesystem::remove_all(dir); }
};

const std::vector<std::string>& CorpusFiles() {
    static const CorpusFolder folder;
    return folder.paths;
}

template <class Step>
void OverCorpus(benchmark::State& state, Step step) {
    const auto& corpus = Corpus();
    size_t i = 0;
    for (auto _ : state) {
        step(corpus[i]);
        if (++i == corpus.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ComputeSpectrum(benchmark::State& state) {
    std::vector<uint8_t> spectrum(zintara::kImageBytes);
    OverCorpus(state, [&](const auto& image) {
        zintara::ComputeSpectrum(zintara::kImageSide, image.data(), spectrum.data());
        benchmark::DoNotOptimize(spectrum.data());
    });
}

// The central band alone, as the analyzer computes it.
void BM_ComputeSpectrumBand(benchmark::State& state) {
    std::vector<uint8_t> spectrum(zintara::kImageBytes);
    OverCorpus(state, [&](const auto& image) {
        zintara::ComputeSpectrumBand(zintara::kImageSide, image.data(), spectrum.data());
        benchmark::DoNotOptimize(spectrum.data());
    });
}

void BM_PlainSpectrum(benchmark::State& state) {
    std::vector<uint8_t> spectrum(zintara::kImageBytes);
    OverCorpus(state, [&](const auto& image) {
        zintara::ComputeSpectrumPlain(zintara::kImageSide, image.data(), spectrum.data());
        benchmark::DoNotOptimize(spectrum.data());
    });
}

void BM_FftwPipeline(benchmark::State& state) {
    static FftwPipeline pipeline;  // planned once, outside the timing
    std::vector<uint8_t> spectrum(zintara::kImageBytes);
    OverCorpus(state, [&](const auto& image) {
        pipeline.Run(image.data(), spectrum.data());
        benchmark::DoNotOptimize(spectrum.data());
    });
}

// The analyses below are the analyzer's: the spectrum's central band only.
constexpr auto kBand = zintara::SpectrumCells::kBand;
constexpr double kUnsure = zintara::kDefaultUnsureAbove;

void BM_Analysis(benchmark::State& state) {
    auto analysis = std::make_unique<zintara::Analysis>();
    OverCorpus(state, [&](const auto& image) {
        zintara::AnalyzeImage(image.data(), zintara::BuiltInTemplateSet(), *analysis, kUnsure, kBand);
        benchmark::DoNotOptimize(analysis.get());
    });
}

// The same analysis against a taught set of eight classes.
void BM_AnalysisEightClasses(benchmark::State& state) {
    zintara::TemplateSet set = zintara::BuiltInTemplateSet();
    for (int k = 0; set.classes.size() < 8; ++k) {
        zintara::TemplateClass c = zintara::NewTemplateClass("class" + std::to_string(k));
        zintara::FeatureGrid example;
        for (int i = 0; i < zintara::kFeatureCells; ++i) example[i] = (i * (k + 3)) % 256;
        c.blockExamples = {example, example, example};
        zintara::Retrain(c);
        set.classes.push_back(c);
    }
    auto analysis = std::make_unique<zintara::Analysis>();
    OverCorpus(state, [&](const auto& image) {
        zintara::AnalyzeImage(image.data(), set, *analysis, kUnsure, kBand);
        benchmark::DoNotOptimize(analysis.get());
    });
}

// The analysis against a polar set of state.range(0) classes, each taught three of
// the corpus's images.
void PolarAnalysis(benchmark::State& state, bool proportioned, int examples) {
    zintara::TemplateSet set = zintara::NewPolarSet();
    set.proportioned = proportioned;
    auto analysis = std::make_unique<zintara::Analysis>();
    const auto& corpus = Corpus();
    for (int k = 0; k < state.range(0); ++k) {
        set.classes.push_back(zintara::NewTemplateClass("class" + std::to_string(k)));
        for (int e = 0; e < examples; ++e) {
            const auto& image =
                corpus[(static_cast<size_t>(k * examples) + static_cast<size_t>(e)) % corpus.size()];
            zintara::AnalyzeSpectrum(image.data(), *analysis, kBand);
            zintara::AddExample(set, k, image.data(), analysis->spectrum, analysis->feature);
        }
        zintara::Retrain(set, k);
    }
    OverCorpus(state, [&](const auto& image) {
        zintara::AnalyzeImage(image.data(), set, *analysis, kUnsure, kBand);
        benchmark::DoNotOptimize(analysis.get());
    });
}

void BM_PolarAnalysis(benchmark::State& state) { PolarAnalysis(state, false, 3); }

// The same against a version 3 set (the drawing stretched, its own spectrum, each
// class's nearest example too), five examples a class.
void BM_ProportionedAnalysis(benchmark::State& state) { PolarAnalysis(state, true, 5); }

void BM_AnalyzeFile(benchmark::State& state) {
    const auto& files = CorpusFiles();
    auto analysis = std::make_unique<zintara::Analysis>();
    size_t i = 0;
    for (auto _ : state) {
        std::unique_ptr<zintara::DibHeader> header;
        std::unique_ptr<uint8_t[]> pixels;
        zintara::LoadBmp(files[i].c_str(), header, pixels);
        zintara::AnalyzeImage(pixels.get(), zintara::BuiltInTemplateSet(), *analysis, kUnsure, kBand);
        benchmark::DoNotOptimize(analysis.get());
        if (++i == files.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// A PNG drawing side x side, as a paint program saves one: a dark ring and a cross,
// anti-aliased, on white; in a file that goes when the program ends. Without its IEND
// chunk the file is read by libpng alone (the whole-IDAT path leaves it to libpng,
// which reads no further than the image data): the way every PNG was read before.
struct PngDrawingFile {
    std::string dir, path;
    PngDrawingFile(int side, bool end) {
        char pattern[] = "/tmp/zintara-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        path = dir + "/drawing.png";
        zintara::testing::Rgba picture(side, side, zintara::testing::kOpaqueWhite);
        const double k = side / 512.0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double dx = (x + 0.5) / k - 256, dy = (y + 0.5) / k - 256;
                const double ring = (std::abs(std::hypot(dx, dy) - 170) - 6) * k;
                const double cross = (std::min(std::abs(dx - dy), std::abs(dx + dy)) / std::sqrt(2.0) - 5) * k;
                const double inside = std::max(dx, dy) < 120 && std::min(dx, dy) > -120 ? cross : ring;
                const double ink = std::clamp(0.5 - std::min(ring, inside), 0.0, 1.0);
                const auto v = static_cast<uint32_t>(std::lround(255 * (1 - ink)));
                picture.Set(x, y, v << 24 | v << 16 | v << 8 | 0xFF);
            }
        std::vector<uint8_t> png = zintara::testing::EncodePng(picture, SPNG_COLOR_TYPE_TRUECOLOR);
        if (!end) png.resize(png.size() - 12);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    ~PngDrawingFile() { std::filesystem::remove_all(dir); }
};

void ImportPngFile(benchmark::State& state, const PngDrawingFile& file) {
    std::vector<uint8_t> pixels(zintara::kImageBytes);
    for (auto _ : state) {
        zintara::ImportedFrom from;
        zintara::ImportPictureFile(file.path.c_str(), {}, pixels.data(), from);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The drawing read, decoded and fitted to its 128 x 128 image, as --import takes it;
// at 1024 x 1024 also by libpng alone, the peer.
void BM_ImportPng512(benchmark::State& state) {
    static const PngDrawingFile file(512, true);
    ImportPngFile(state, file);
}
void BM_ImportPng1024(benchmark::State& state) {
    static const PngDrawingFile file(1024, true);
    ImportPngFile(state, file);
}
void BM_ImportPng1024Libpng(benchmark::State& state) {
    static const PngDrawingFile file(1024, false);
    ImportPngFile(state, file);
}

// One mouse move of a stroke with live analysis on: the segment drawn, then the tick
// that analyses the canvas and paints the view and the bars again. A 60 Hz frame
// is 16,667 us.
void BM_LiveStrokeMove(benchmark::State& state) {
    zintara::HeadlessHost host;
    zintara::CRecognizerDialog dialog(host);
    host.DoModal(zintara::CRecognizerDialog::Template(), [&](const zintara::Message& m) { return dialog.HandleMessage(m); },
                 [&] { return dialog.OnInitDialog(); });
    host.Send(zintara::Message::SysCommand(zintara::WindowMenu::kLiveAnalysis));
    host.ServeTick();
    host.Send(zintara::Message::Mouse(zintara::kMsgLButtonDown, 30, 30));
    int step = 0;
    for (auto _ : state) {
        const int t = step++ % 400;
        const int x = 30 + (t < 200 ? t / 2 : 200 - t / 2), y = 30 + (t * 7) % 100;
        host.Send(zintara::Message::Mouse(zintara::kMsgMouseMove, x, y));
        host.ServeTick();
    }
    state.SetItemsProcessed(state.iterations());
}

// One filtering of an image: its forward transform, a mask (a smooth band, made
// symmetric on the way) and the inverse, rounded to bytes. A 60 Hz frame is 16,667 us.
void BM_FilterRoundTrip(benchmark::State& state) {
    auto filter = std::make_unique<zintara::FrequencyFilter>();
    zintara::FilterMask mask;
    zintara::MakePresetMask({zintara::FilterKind::kBand, 3, 20, true}, mask);
    std::vector<uint8_t> filtered(zintara::kImageBytes);
    OverCorpus(state, [&](const auto& image) {
        filter->SetImage(image.data());
        filter->Apply(mask, filtered.data());
        benchmark::DoNotOptimize(filtered.data());
    });
}

// A polar set of 8 classes of 256 examples each, as the window's self-check meets one:
// :drawn's classes twice over, each example's map repeated with one byte changed.
zintara::TemplateSet EightBy256() {
    zintara::TemplateSet drawn, set;
    zintara::DecodeTemplateSet(zintara::kDrawnSetText, drawn);
    set = drawn;
    set.classes.clear();
    for (int copy = 0; copy < 2; ++copy)
        for (const zintara::TemplateClass& c : drawn.classes) {
            zintara::TemplateClass k = c;
            k.name += std::to_string(copy);
            k.maps.clear();
            for (size_t e = 0; k.maps.size() < 256; ++e) {
                zintara::PolarMap map = c.maps[e % c.maps.size()];
                map[e % map.size()] ^= static_cast<uint8_t>(1 + e / c.maps.size());
                k.maps.push_back(map);
            }
            k.map = zintara::PolarClassMap(k.maps, nullptr, set.inkProfile);
            set.classes.push_back(k);
        }
    return set;
}

// The window's check of its own examples after one taught example: the class taught
// worked out again without each of its examples, on the processors the process may
// run on, every example matched again; against the whole check worked out afresh.
void BM_LeaveOneOutAfterTeaching(benchmark::State& state) {
    static zintara::TemplateSet set = EightBy256();
    zintara::LeaveOneOutCache cache;
    int skipped = 0;
    zintara::LeaveOneOut(set, skipped, cache, zintara::UsableProcessors());
    const zintara::PolarMap taught = set.classes[3].maps[7];
    bool added = false;
    for (auto _ : state) {
        if (added)
            set.classes[0].maps.pop_back();
        else
            set.classes[0].maps.push_back(taught);
        added = !added;
        benchmark::DoNotOptimize(zintara::LeaveOneOut(set, skipped, cache, zintara::UsableProcessors()));
    }
    if (added) set.classes[0].maps.pop_back();
}
void BM_LeaveOneOutWhole(benchmark::State& state) {
    static const zintara::TemplateSet set = EightBy256();
    int skipped = 0;
    for (auto _ : state) benchmark::DoNotOptimize(zintara::LeaveOneOut(set, skipped));
}

BENCHMARK(BM_ComputeSpectrum);
BENCHMARK(BM_ComputeSpectrumBand);
BENCHMARK(BM_Analysis);
BENCHMARK(BM_AnalysisEightClasses);
BENCHMARK(BM_PolarAnalysis)->Arg(4)->Arg(8);
BENCHMARK(BM_ProportionedAnalysis)->Arg(8)->Arg(16);
BENCHMARK(BM_AnalyzeFile);
BENCHMARK(BM_ImportPng512);
BENCHMARK(BM_ImportPng1024);
BENCHMARK(BM_ImportPng1024Libpng);
BENCHMARK(BM_FftwPipeline);
BENCHMARK(BM_PlainSpectrum);
BENCHMARK(BM_LiveStrokeMove);
BENCHMARK(BM_FilterRoundTrip);
BENCHMARK(BM_LeaveOneOutAfterTeaching)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveOneOutWhole)->Unit(benchmark::kMillisecond);

// The spectrum and the analyzer's steps again on every other kernel this processor
// runs, as NAME/KERNEL (BM_Analysis/avx2); the unsuffixed cases run the best one.
const char* const kPerKernelCases[] = {"BM_ComputeSpectrum", "BM_ComputeSpectrumBand", "BM_Analysis", "BM_AnalyzeFile"};

void RegisterPerKernelCases() {
    void (*const runs[])(benchmark::State&) = {BM_ComputeSpectrum, BM_ComputeSpectrumBand, BM_Analysis,
                                               BM_AnalyzeFile};
    for (const zintara::SpectrumKernel& kernel : zintara::SpectrumKernels()) {
        if (!kernel.available() || &kernel == &zintara::BestSpectrumKernel()) continue;
        for (size_t i = 0; i < std::size(runs); ++i) {
            const auto run = runs[i];
            benchmark::RegisterBenchmark((std::string(kPerKernelCases[i]) + "/" + kernel.name).c_str(),
                                         [run, &kernel](benchmark::State& state) {
                                             zintara::UseSpectrumKernel(kernel);
                                             run(state);
                                             zintara::UseSpectrumKernel(zintara::BestSpectrumKernel());
                                         });
        }
    }
}

// The reporter the benchmark flags ask for, and the medians kept for the closing
// table, which follows console output only (JSON and CSV stay parseable).
class MedianTable : public benchmark::BenchmarkReporter {
public:
    MedianTable() : inner_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        inner_->ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                medians_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    void Finalize() override { inner_->Finalize(); }

    void PrintTable() const {
        if (!dynamic_cast<benchmark::ConsoleReporter*>(inner_)) return;
        const auto peer = medians_.find("BM_FftwPipeline");
        std::printf("\n%-30s %14s %10s\n", "case", "median (us)", "x FFTW");
        for (const char* name : {"BM_ComputeSpectrum", "BM_ComputeSpectrumBand", "BM_Analysis", "BM_AnalysisEightClasses",
                                 "BM_PolarAnalysis/4", "BM_PolarAnalysis/8", "BM_ProportionedAnalysis/8",
                                 "BM_ProportionedAnalysis/16", "BM_AnalyzeFile",
                                 "BM_ImportPng512", "BM_ImportPng1024", "BM_ImportPng1024Libpng", "BM_FftwPipeline",
                                 "BM_PlainSpectrum", "BM_LiveStrokeMove",
                                 "BM_FilterRoundTrip"}) {
            Print(name, peer);
            for (const zintara::SpectrumKernel& kernel : zintara::SpectrumKernels())
                Print(std::string(name) + "/" + kernel.name, peer);
        }
        std::printf("(unsuffixed: the %s kernel)\n", zintara::BestSpectrumKernel().name);
        const auto imported = medians_.find("BM_ImportPng512"), analysed = medians_.find("BM_AnalyzeFile");
        if (imported != medians_.end() && analysed != medians_.end())
            std::printf("BM_ImportPng512 / BM_AnalyzeFile: %.2f\n", imported->second / analysed->second);
        const auto png = medians_.find("BM_ImportPng1024"), libpng = medians_.find("BM_ImportPng1024Libpng");
        if (png != medians_.end() && libpng != medians_.end())
            std::printf("BM_ImportPng1024 / BM_ImportPng1024Libpng: %.2f\n", png->second / libpng->second);
        const auto taught = medians_.find("BM_LeaveOneOutAfterTeaching"), whole = medians_.find("BM_LeaveOneOutWhole");
        if (taught != medians_.end() && whole != medians_.end())
            std::printf("BM_LeaveOneOutAfterTeaching %.1f ms, BM_LeaveOneOutWhole %.1f ms (8 x 256)\n", taught->second,
                        whole->second);  // these two are kept in milliseconds
        const auto filter = medians_.find("BM_FilterRoundTrip");
        if (filter != medians_.end() && peer != medians_.end())
            std::printf("BM_FilterRoundTrip / BM_FftwPipeline: %.2f\n", filter->second / peer->second);
        const auto blocks = medians_.find("BM_Analysis");
        for (const char* polar : {"BM_PolarAnalysis/4", "BM_PolarAnalysis/8", "BM_ProportionedAnalysis/8",
                                  "BM_ProportionedAnalysis/16"})
            if (const auto it = medians_.find(polar); it != medians_.end() && blocks != medians_.end())
                std::printf("%s / BM_Analysis: %.2f\n", polar, it->second / blocks->second);
    }

private:
    void Print(const std::string& name, std::map<std::string, double>::const_iterator peer) const {
        const auto it = medians_.find(name);
        if (it == medians_.end()) return;
        const double ratio = peer == medians_.end() ? 0.0 : it->second / peer->second;
        std::printf("%-30s %14.2f %10.2f\n", name.c_str(), it->second / 1000.0, ratio);
    }

    benchmark::BenchmarkReporter* inner_;  // the library's own, kept by it
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterPerKernelCases();
    MedianTable reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
