<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>zintara</name>
    <message>
        <source>Zintara</source>
        <translation>Zintara</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>全体表示</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>中心部拡大 x2</source>
        <translation>Centre x2</translation>
    </message>
    <message>
        <source>中心部拡大 x4</source>
        <translation>Centre x4</translation>
    </message>
    <message>
        <source>中心部平均値</source>
        <translation>Block means</translation>
    </message>
    <message>
        <source>画像保存</source>
        <translation>Save image</translation>
    </message>
    <message>
        <source>Zintaraのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Zintara</translation>
    </message>
    <message>
        <source>Zintara のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Zintara...</translation>
    </message>
    <message>
        <source>画像の読み込みに失敗しました。</source>
        <translation>The image could not be read.</translation>
    </message>
    <message>
        <source>絵が見つかりません</source>
        <translation>no drawing found</translation>
    </message>
    <message>
        <source>画像のほとんどがインクです: 紙に描いた絵の写真ですか?</source>
        <translation>the picture is mostly ink: is it a photo of a drawing?</translation>
    </message>
    <message>
        <source>画像サイズが 128 x 128 でありません</source>
        <translation>The image is not 128 x 128 pixels.</translation>
    </message>
    <message>
        <source>カラーデプスが８ビットではありません</source>
        <translation>The colour depth is not 8 bits.</translation>
    </message>
    <message>
        <source>ファイルの書き出しに失敗しました。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>ヘルプを起動できませんでした。</source>
        <translation>Help could not be started.</translation>
    </message>
    <message>
        <source>この図を「NAME」として教える</source>
        <translation>Teach this drawing as “NAME”</translation>
    </message>
    <message>
        <source>この図を新しい図形として教える...</source>
        <translation>Teach this drawing as a new shape...</translation>
    </message>
    <message>
        <source>最後に教えた例を取り消す</source>
        <translation>Take back the last example taught</translation>
    </message>
    <message>
        <source>組み込みのテンプレートを使う</source>
        <translation>Use the built-in templates</translation>
    </message>
    <message>
        <source>テンプレートを開く...</source>
        <translation>Open templates...</translation>
    </message>
    <message>
        <source>テンプレートを保存...</source>
        <translation>Save templates...</translation>
    </message>
    <message>
        <source>新しい図形の名前:</source>
        <translation>Name of the new shape:</translation>
    </message>
    <message>
        <source>この名前は使えません。空白や見えない文字、制御文字、「=」、「:」を含まない 48 バイトまでの名前にしてください。</source>
        <translation>This name cannot be used. Choose a name of at most 48 bytes without spaces, invisible or control characters, “=” or “:”.</translation>
    </message>
    <message>
        <source>テンプレートに入る図形は 8 種類までです。</source>
        <translation>A template set holds at most 8 shapes.</translation>
    </message>
    <message>
        <source>一つの図形に教えられる例は 256 件までです。</source>
        <translation>A shape can be taught at most 256 examples.</translation>
    </message>
    <message>
        <source>BMP 画像ではありません</source>
        <translation>not a BMP picture</translation>
    </message>
    <message>
        <source>この図は「NAME」がすでに持つ例と同じです。同じ例は一度だけ教えます。</source>
        <translation>This drawing is the same as an example “NAME” already holds. The same example is taught only once.</translation>
    </message>
    <message numerus="yes">
        <source>「NAME」に例を加えました（例 %n 件）。</source>
        <translation>
            <numerusform>Added an example to “NAME” (%n example).</numerusform>
            <numerusform>Added an example to “NAME” (%n examples).</numerusform>
        </translation>
    </message>
    <message>
        <source>描いた図形のテンプレート (:drawn) を使う</source>
        <translation>Use the drawn templates (:drawn)</translation>
    </message>
    <message numerus="yes">
        <source>照合: 極座標マップ (回転 ±%n ビン)</source>
        <translation>
            <numerusform>Matching: polar maps (turns of ±%n bin)</numerusform>
            <numerusform>Matching: polar maps (turns of ±%n bins)</numerusform>
        </translation>
    </message>
    <message>
        <source>NAME の画像です。「画像を取り込む...」で取り込めます。</source>
        <translation>This is a NAME picture: "Import picture..." takes it.</translation>
    </message>
    <message>
        <source>一つ抜きで自分の例を認識: NAME</source>
        <translation>Own examples recognised, each left out in turn: NAME</translation>
    </message>
    <message>
        <source>一つずつ抜いて確かめるには、図形ごとに例が 2 件以上いります</source>
        <translation>Checking the set on its own examples needs 2 or more per shape</translation>
    </message>
    <message>
        <source>取り消せる例がありません。</source>
        <translation>There is no example to take back.</translation>
    </message>
    <message>
        <source>「NAME」の最後の例を取り消しました。</source>
        <translation>Took back the last example of “NAME”.</translation>
    </message>
    <message>
        <source>テンプレートを読み込めませんでした。</source>
        <translation>The templates could not be read.</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めないため、既定の設定で始めます。</source>
        <translation>The settings file cannot be read: the program starts with the default settings.</translation>
    </message>
    <message>
        <source>前回のテンプレートを読み込めなかったため、組み込みのテンプレートを使います。</source>
        <translation>The templates of the last run could not be read: the built-in templates are used.</translation>
    </message>
    <message>
        <source>メモリが足りないため、操作を中止しました。</source>
        <translation>Not enough memory: the command was stopped.</translation>
    </message>
    <message>
        <source>円</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>三角形</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>バツ印</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>四角形</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>テンプレート(*.json)</source>
        <translation>Template sets (*.json)</translation>
    </message>
    <message>
        <source>All Files(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>「NAME」との差: 青は少ない、白は同じ、赤は多い</source>
        <translation>Against “NAME”: blue less, white same, red more</translation>
    </message>
    <message>
        <source>教えた図形が保存されていません。保存しますか？</source>
        <translation>The shapes you taught have not been saved. Save them?</translation>
    </message>
    <message>
        <source>スコア</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>一番近いが、確かではない</source>
        <translation>Closest, but not sure</translation>
    </message>
    <message>
        <source>描きながら解析する</source>
        <translation>Analyse while drawing</translation>
    </message>
    <message numerus="yes">
        <source>線の太さ %n px</source>
        <translation>
            <numerusform>Pen width %n px</numerusform>
            <numerusform>Pen width %n px</numerusform>
        </translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>画像を開く...</source>
        <translation>Open image...</translation>
    </message>
    <message>
        <source>画像を取り込む...</source>
        <translation>Import picture...</translation>
    </message>
    <message>
        <source>取り込みを中止</source>
        <translation>Cancel the import</translation>
    </message>
    <message>
        <source>画像を取り込んでいます… (Esc で中止)</source>
        <translation>Importing the picture… (Esc cancels)</translation>
    </message>
    <message>
        <source>取り込み: 描いた部分を合わせる</source>
        <translation>Import: fit the drawing</translation>
    </message>
    <message>
        <source>取り込み: 画像全体を合わせる</source>
        <translation>Import: fit the whole picture</translation>
    </message>
    <message>
        <source>取り込み: 図を画面の 60% に</source>
        <translation>Import: the drawing fills 60% of the canvas</translation>
    </message>
    <message>
        <source>取り込み: 図を画面の 80% に</source>
        <translation>Import: the drawing fills 80% of the canvas</translation>
    </message>
    <message>
        <source>取り込み: 図を画面の 100% に</source>
        <translation>Import: the drawing fills the canvas</translation>
    </message>
    <message>
        <source>取り込み: 線をはっきりさせる</source>
        <translation>Import: solid strokes</translation>
    </message>
    <message>
        <source>取り込み: 線の濃淡を残す</source>
        <translation>Import: grey strokes kept</translation>
    </message>
    <message>
        <source>取り込み: 紙の明るさをならす</source>
        <translation>Import: even out the paper's light</translation>
    </message>
    <message>
        <source>取り込み: 明暗を自動で決める</source>
        <translation>Import: light and dark decided by the picture</translation>
    </message>
    <message>
        <source>取り込み: 明暗をそのまま使う</source>
        <translation>Import: light and dark kept</translation>
    </message>
    <message>
        <source>取り込み: 明暗を反転する</source>
        <translation>Import: light and dark inverted</translation>
    </message>
    <message>
        <source>PNG, JPEG, BMP 画像</source>
        <translation>PNG, JPEG and BMP pictures</translation>
    </message>
    <message>
        <source>図を保存...</source>
        <translation>Save drawing...</translation>
    </message>
    <message>
        <source>スペクトルを保存...</source>
        <translation>Save spectrum...</translation>
    </message>
    <message>
        <source>表示を保存...</source>
        <translation>Save view...</translation>
    </message>
    <message>
        <source>表示をコピー</source>
        <translation>Copy view</translation>
    </message>
    <message>
        <source>スペクトルをコピー</source>
        <translation>Copy spectrum</translation>
    </message>
    <message>
        <source>図をコピー</source>
        <translation>Copy drawing</translation>
    </message>
    <message>
        <source>スペクトルに描いてフィルタする</source>
        <translation>Filter by painting on the spectrum</translation>
    </message>
    <message numerus="yes">
        <source>フィルタ: 低域通過 (半径 %n)</source>
        <translation>
            <numerusform>Filter: low-pass (radius %n)</numerusform>
            <numerusform>Filter: low-pass (radius %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>フィルタ: 高域通過 (半径 %n)</source>
        <translation>
            <numerusform>Filter: high-pass (radius %n)</numerusform>
            <numerusform>Filter: high-pass (radius %n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>フィルタ: 帯域通過 (半径 %n〜OUTER)</source>
        <translation>
            <numerusform>Filter: band-pass (radius %n to OUTER)</numerusform>
            <numerusform>Filter: band-pass (radius %n to OUTER)</numerusform>
        </translation>
    </message>
    <message>
        <source>フィルタ: なめらかな縁</source>
        <translation>Filter: smooth edges</translation>
    </message>
    <message>
        <source>フィルタ: マスクを消す</source>
        <translation>Filter: clear the mask</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>取り込み(&amp;I)</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>描き方(&amp;D)</source>
        <translation>&amp;Drawing</translation>
    </message>
    <message>
        <source>テンプレート(&amp;T)</source>
        <translation>&amp;Template sets</translation>
    </message>
    <message>
        <source>教える(&amp;E)</source>
        <translation>T&amp;eaching</translation>
    </message>
    <message>
        <source>フィルタ(&amp;R)</source>
        <translation>Filte&amp;r</translation>
    </message>
    <message>
        <source>結果: NAME</source>
        <translation>Result: NAME</translation>
    </message>
    <message>
        <source>結果をテキストでコピー</source>
        <translation>Copy the result as text</translation>
    </message>
    <message numerus="yes">
        <source>%n 個のファイルがドロップされました。開いたのは最初の NAME だけです。</source>
        <translation>
            <numerusform>%n file was dropped; only the first, NAME, was opened.</numerusform>
            <numerusform>%n files were dropped; only the first, NAME, was opened.</numerusform>
        </translation>
    </message>
    <message>
        <source>周波数 (u, v)</source>
        <translation>Frequency (u, v)</translation>
    </message>
    <message>
        <source>中心からの半径</source>
        <translation>Radius from the centre</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>レベル</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>フィルタ: 半径を選ぶ...</source>
        <translation>Filter: choose the radii...</translation>
    </message>
    <message>
        <source>フィルタの半径 (中心からの周波数セル):</source>
        <translation>The filter's radii (frequency cells from the centre):</translation>
    </message>
    <message>
        <source>低域・高域通過の半径 (黄)</source>
        <translation>Low-pass and high-pass radius (yellow)</translation>
    </message>
    <message>
        <source>帯域通過の内側の半径 (緑)</source>
        <translation>Band-pass inner radius (green)</translation>
    </message>
    <message>
        <source>帯域通過の外側の半径 (緑)</source>
        <translation>Band-pass outer radius (green)</translation>
    </message>
    <message>
        <source>帯域通過の内側の半径は、外側の半径より小さくしてください。</source>
        <translation>The band-pass inner radius must be smaller than its outer radius.</translation>
    </message>
</context>
</TS>
