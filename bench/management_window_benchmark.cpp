// The management window with 10,000 items in 300 folders, on the offscreen platform: the
// first showing of the window with its tree built, a rebuild of the tree, a step of the
// search, refiling one item, and for comparison the same number of bare QStandardItems.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>

#include <cstdio>

#include "bench_data.h"
#include "text/clock.h"
#include "ui/rules/item_editing.h"
#include "ui/views/item_manager.h"
#include "ui/views/item_tree_model.h"
#include "ui/views/item_tree_view.h"
#include "ui/views/main_window.h"

namespace vorlin::bench {
namespace {

constexpr std::size_t kItems = 10'000;
constexpr int kTopFolders = 30;
constexpr int kFoldersEach = 10;  // 300 folders that hold items, under 30 at the top

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The items, each in one of the 300 folders.
struct Items {
    Items() : clock(45000.5), registry(options, clock) {
        WordMaker maker(11);
        const auto words = DistinctWords(maker, kItems, true);
        for (std::size_t index = 0; index < words.size(); ++index) {
            auto item = MakeItem(index % 4 == 3 ? ikCompletion : ikReplacement, words[index]);
            const int folder = static_cast<int>(index % (kTopFolders * kFoldersEach));
            item->pFolder = u"Group " + Number(folder / kFoldersEach) + u"\\Folder " +
                            Number(folder % kFoldersEach);
            item->pIconIndex = 6;
            if (item->pKind == ikCompletion) {
                registry.AddCompletion(std::move(item));
            } else {
                registry.AddReplacement(std::move(item));
            }
        }
    }
    ManualClock clock;
    TOptions options;
    TStats stats{clock};
    TListHandler registry;
};

Items& SharedItems() {
    static Items items;
    return items;
}

void Settle(QWidget& widget) {
    QApplication::processEvents();
    widget.repaint();
}

void FirstShowOfTheWindow(benchmark::State& state) {
    Items& items = SharedItems();
    for (auto _ : state) {
        auto window = std::make_unique<TMainForm>(items.options, items.stats, LocaleSettings{},
                                                  items.registry, items.clock);
        window->ReDoTree();
        window->show();
        Settle(*window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(kItems + kTopFolders * (kFoldersEach + 1));
}
BENCHMARK(FirstShowOfTheWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void RebuildOfTheShownTree(benchmark::State& state) {
    Items& items = SharedItems();
    TMainForm window(items.options, items.stats, LocaleSettings{}, items.registry, items.clock);
    window.ReDoTree();
    window.show();
    window.Manager().TreeView().expandAll();  // every folder open: the most to lay out again
    Settle(window);
    for (auto _ : state) {
        window.ReDoTree();
        Settle(window.Manager().TreeView());
    }
}
BENCHMARK(RebuildOfTheShownTree)->Unit(benchmark::kMillisecond);

// The tree and its model alone, against the same nodes as bare QStandardItems.
void RebuildOfTheTreeAndItsModel(benchmark::State& state) {
    Items& items = SharedItems();
    ItemTree tree;
    ItemImageList images;
    ItemTreeModel model(tree, images);
    for (auto _ : state) {
        tree.Rebuild(items.registry);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(RebuildOfTheTreeAndItsModel)->Unit(benchmark::kMillisecond);

void BareStandardItemsOfTheSameNodes(benchmark::State& state) {
    Items& items = SharedItems();
    ItemTree tree;
    tree.Rebuild(items.registry);
    ItemImageList images;
    for (auto _ : state) {
        QStandardItemModel model;
        QStandardItem* root = model.invisibleRootItem();
        for (const auto& group : tree.Root().children) {
            auto* group_item = new QStandardItem(images.Image(group->image),
                                                 QString::fromStdU16String(group->text));
            for (const auto& folder : group->children) {
                auto* folder_item = new QStandardItem(images.Image(folder->image),
                                                      QString::fromStdU16String(folder->text));
                for (const auto& leaf : folder->children) {
                    folder_item->appendRow(new QStandardItem(
                        images.Image(leaf->image), QString::fromStdU16String(leaf->text)));
                }
                group_item->appendRow(folder_item);
            }
            root->appendRow(group_item);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BareStandardItemsOfTheSameNodes)->Unit(benchmark::kMillisecond);

// One press of the find button: the worst step goes through every node without a match.
void SearchStep(benchmark::State& state) {
    Items& items = SharedItems();
    TMainForm window(items.options, items.stats, LocaleSettings{}, items.registry, items.clock);
    window.ReDoTree();
    window.show();
    Settle(window);
    const QString text =
        state.range(0) == 0 ? QStringLiteral("no such text") : QStringLiteral("ea");
    for (auto _ : state) {
        window.Manager().TreeView().SelectNode(nullptr);
        window.Manager().FindNext(text);
    }
}
BENCHMARK(SearchStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Leaving the Mnemonic box with a new trigger: the item is refiled under its new key and its
// node, in the shown tree, shows the copy.
void RefileOneItem(benchmark::State& state) {
    Items& items = SharedItems();
    TMainForm window(items.options, items.stats, LocaleSettings{}, items.registry, items.clock);
    window.ReDoTree();
    window.show();
    window.Manager().TreeView().expandAll();
    Settle(window);
    ItemEditing& editing = window.Manager().Editing();
    std::vector<TItem*> replacements;
    items.registry.GetReplacementList(replacements);
    editing.SetCurrentItem(replacements[replacements.size() / 2]);
    editing.SomethingChanged = true;
    // Triggers of this run's own, since the items outlive a run.
    static int run = 0;
    ++run;
    const std::u16string triggers[] = {u"zzbench" + Number(run) + u"a",
                                       u"zzbench" + Number(run) + u"b"};
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const EditResult result = editing.LeaveMnemonic(triggers[flip ? 0 : 1]);
        if (!result.changed) {
            state.SkipWithError("the item was not refiled");
            break;
        }
    }
}
// Every refile keeps the old object (the engine may hold it), so a run is kept short.
BENCHMARK(RefileOneItem)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace vorlin::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at every window that it cannot pass size hints on.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QStringLiteral("propagateSizeHints"))) {
            fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
