#pragma once

// The window's texts beyond those of the dialog templates and the string table
// (res/resources.cpp): the file choosers' filters, the window menu's entries for
// editing, pictures and files, template sets, live analysis, the pen and the filter
// mode, and the boxes they show. NAME stands for a class's name, %n for a number.

namespace zintara {

// The window menu's submenus.
inline constexpr const char kFileMenuText[] = "ファイル(&F)";
inline constexpr const char kImportMenuText[] = "取り込み(&I)";
inline constexpr const char kViewMenuText[] = "表示(&V)";
inline constexpr const char kDrawingMenuText[] = "描き方(&D)";
inline constexpr const char kSetsMenuText[] = "テンプレート(&T)";
inline constexpr const char kTeachMenuText[] = "教える(&E)";
inline constexpr const char kFilterMenuText[] = "フィルタ(&R)";

// Editing, pictures and files.
inline constexpr const char kDroppedManyMessage[] = "%n 個のファイルがドロップされました。開いたのは最初の NAME だけです。";
inline constexpr const char kUndoText[] = "元に戻す";
inline constexpr const char kRedoText[] = "やり直す";
inline constexpr const char kOpenImageText[] = "画像を開く...";
inline constexpr const char kImportPictureText[] = "画像を取り込む...";
inline constexpr const char kCancelImportText[] = "取り込みを中止";
inline constexpr const char kImportingText[] = "画像を取り込んでいます… (Esc で中止)";
// Why Open refused a file that is no BMP at all, in the box's details.
inline constexpr const char kNotBmpText[] = "BMP 画像ではありません";
// How an imported picture's light and dark are taken, in the order of ImportPolarity.
// How an imported picture is fitted, in the order of ImportFit; the share its drawing
// fills, as kImportFills; its strokes, in the order of ImportStrokes; the paper evened.
inline constexpr const char* kImportFitTexts[2] = {"取り込み: 描いた部分を合わせる", "取り込み: 画像全体を合わせる"};
inline constexpr int kImportFills[3] = {60, 80, 100};
inline constexpr const char* kImportFillTexts[3] = {"取り込み: 図を画面の 60% に", "取り込み: 図を画面の 80% に",
                                                    "取り込み: 図を画面の 100% に"};
inline constexpr const char* kImportStrokesTexts[2] = {"取り込み: 線をはっきりさせる", "取り込み: 線の濃淡を残す"};
inline constexpr const char kImportEvenPaperText[] = "取り込み: 紙の明るさをならす";
inline constexpr const char* kImportPolarityTexts[3] = {"取り込み: 明暗を自動で決める", "取り込み: 明暗をそのまま使う",
                                                         "取り込み: 明暗を反転する"};
inline constexpr const char kSaveDrawingText[] = "図を保存...";
inline constexpr const char kSaveSpectrumText[] = "スペクトルを保存...";
inline constexpr const char kSaveViewText[] = "表示を保存...";
inline constexpr const char kCopyViewText[] = "表示をコピー";
inline constexpr const char kCopySpectrumText[] = "スペクトルをコピー";
inline constexpr const char kCopyDrawingText[] = "図をコピー";

// Template sets.

inline constexpr const char kTeachAsText[] = "この図を「NAME」として教える";
inline constexpr const char kTeachNewText[] = "この図を新しい図形として教える...";
inline constexpr const char kRemoveLastText[] = "最後に教えた例を取り消す";
inline constexpr const char kUseBuiltInText[] = "組み込みのテンプレートを使う";
inline constexpr const char kUseDrawnText[] = "描いた図形のテンプレート (:drawn) を使う";
inline constexpr const char kOpenSetText[] = "テンプレートを開く...";
inline constexpr const char kSaveSetText[] = "テンプレートを保存...";

inline constexpr const char kNewClassPrompt[] = "新しい図形の名前:";
inline constexpr const char kBadClassNameMessage[] =
    "この名前は使えません。空白や見えない文字、制御文字、「=」、「:」を含まない 48 バイトまでの名前にしてください。";
inline constexpr const char kTooManyClassesMessage[] = "テンプレートに入る図形は 8 種類までです。";
inline constexpr const char kTooManyExamplesMessage[] = "一つの図形に教えられる例は 256 件までです。";
inline constexpr const char kTaughtMessage[] = "「NAME」に例を加えました（例 %n 件）。";
inline constexpr const char kTaughtTwiceMessage[] = "この図は「NAME」がすでに持つ例と同じです。同じ例は一度だけ教えます。";
inline constexpr const char kNothingToRemoveMessage[] = "取り消せる例がありません。";
inline constexpr const char kRemovedMessage[] = "「NAME」の最後の例を取り消しました。";
inline constexpr const char kUnsavedSetMessage[] = "教えた図形が保存されていません。保存しますか？";
inline constexpr const char kSetOpenFailedMessage[] = "テンプレートを読み込めませんでした。";
inline constexpr const char kSettingsFileRefusedMessage[] =
    "設定ファイルを読み込めないため、既定の設定で始めます。";
inline constexpr const char kRememberedSetRefusedMessage[] =
    "前回のテンプレートを読み込めなかったため、組み込みのテンプレートを使います。";
// Below the legend, for a set matched by polar maps: its matcher, and after teaching
// it, how many of its own examples it recognises, each left out of its class in turn.
inline constexpr const char kPolarMatchingText[] = "照合: 極座標マップ (回転 ±%n ビン)";
// The details of "Open" refusing a PNG or JPEG, NAME the kind.
inline constexpr const char kOpenRefusedPictureText[] = "NAME の画像です。「画像を取り込む...」で取り込めます。";
inline constexpr const char kSelfCheckText[] = "一つ抜きで自分の例を認識: NAME";
inline constexpr const char kSelfCheckTooFewText[] = "一つずつ抜いて確かめるには、図形ごとに例が 2 件以上いります";
inline constexpr const char kOutOfMemoryMessage[] = "メモリが足りないため、操作を中止しました。";

// What the window calls the four built-in shapes.
inline constexpr const char* kBuiltInShapeTitles[4] = {"円", "三角形", "バツ印", "四角形"};

// The difference view, the live analysis and the pen.
inline constexpr const char kDifferenceKeyCaption[] = "「NAME」との差: 青は少ない、白は同じ、赤は多い";
inline constexpr const char kLiveAnalysisText[] = "描きながら解析する";
inline constexpr const char kPenWidthText[] = "線の太さ %n px";
// A class's tooltip, under its name: its score and distance in the last analysis.
inline constexpr const char kScoreLabel[] = "スコア";
inline constexpr const char kDistanceLabel[] = "距離";
inline constexpr const char kUnsureText[] = "一番近いが、確かではない";
// The spectrum view's tooltip: the cell under the pointer.
inline constexpr const char kCellFrequencyLabel[] = "周波数 (u, v)";
inline constexpr const char kCellRadiusLabel[] = "中心からの半径";
inline constexpr const char kCellAngleLabel[] = "角度";
inline constexpr const char kCellLevelLabel[] = "レベル";
// Right of the legend after an analysis against a set other than the built-in one:
// the class found, then every class's score; and the menu entry that copies it.
inline constexpr const char kResultHeadingText[] = "結果: NAME";
inline constexpr const char kCopyResultText[] = "結果をテキストでコピー";

// The filter mode: painting a mask on the spectrum, its presets.
inline constexpr const char kFilterModeText[] = "スペクトルに描いてフィルタする";
// %n is the radius (the band's inner one), OUTER the band's outer radius.
inline constexpr const char kFilterLowPassText[] = "フィルタ: 低域通過 (半径 %n)";
inline constexpr const char kFilterHighPassText[] = "フィルタ: 高域通過 (半径 %n)";
inline constexpr const char kFilterBandText[] = "フィルタ: 帯域通過 (半径 %n〜OUTER)";
// The box that sets the presets' radii, the spectrum showing their circles meanwhile.
inline constexpr const char kFilterRadiiText[] = "フィルタ: 半径を選ぶ...";
inline constexpr const char kFilterRadiiPrompt[] = "フィルタの半径 (中心からの周波数セル):";
inline constexpr const char kFilterRadiusLabel[] = "低域・高域通過の半径 (黄)";
inline constexpr const char kFilterInnerLabel[] = "帯域通過の内側の半径 (緑)";
inline constexpr const char kFilterOuterLabel[] = "帯域通過の外側の半径 (緑)";
inline constexpr const char kFilterBandOrderMessage[] = "帯域通過の内側の半径は、外側の半径より小さくしてください。";
inline constexpr const char kFilterSmoothText[] = "フィルタ: なめらかな縁";
inline constexpr const char kFilterClearText[] = "フィルタ: マスクを消す";

// The file choosers' filters: a label and its patterns, pair by pair.
inline constexpr const char kBmpFilter[] = "bmp(*.bmp)|*.bmp|All Files(*.*)|*.*||";
inline constexpr const char kImportFilter[] =
    "PNG, JPEG, BMP 画像|*.png;*.jpg;*.jpeg;*.bmp;*.PNG;*.JPG;*.JPEG;*.BMP|All Files(*.*)|*.*||";
inline constexpr const char kPictureFilter[] = "bmp(*.bmp)|*.bmp|PNG(*.png)|*.png|All Files(*.*)|*.*||";
inline constexpr const char kTemplateSetFilter[] = "テンプレート(*.json)|*.json|All Files(*.*)|*.*||";

}  // namespace zintara
