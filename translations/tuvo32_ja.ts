<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-FileCopyrightText: 2026 The Tuvo32 developers -->
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- What screen readers hear, in Japanese. The English texts are the sources' own. -->
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>DeckPanel</name>
    <message>
        <source>%1 tracks, %2 in all</source>
        <translation>全%1曲、合計 %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Auto play</source>
        <translation>自動演奏</translation>
    </message>
    <message>
        <source>CD player</source>
        <translation>CDプレーヤー</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示窓</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>取り出し</translation>
    </message>
    <message>
        <source>Jump to the mark</source>
        <translation>マークへジャンプ</translation>
    </message>
    <message>
        <source>Jump to the mark of the next track</source>
        <translation>次のトラックのマークへジャンプ</translation>
    </message>
    <message>
        <source>Jump to the mark of the previous track</source>
        <translation>前のトラックのマークへジャンプ</translation>
    </message>
    <message>
        <source>Jump to the mark of this track</source>
        <translation>このトラックのマークへジャンプ</translation>
    </message>
    <message>
        <source>Keep on top</source>
        <translation>手前に表示</translation>
    </message>
    <message>
        <source>New disc, not yet in the catalogue</source>
        <translation>新しいディスク、未登録</translation>
    </message>
    <message>
        <source>Next track</source>
        <translation>次のトラック</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>一時停止中</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Play state</source>
        <translation>演奏状態</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>再生中</translation>
    </message>
    <message>
        <source>Position in the track</source>
        <translation>トラック内の演奏位置</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>電源</translation>
    </message>
    <message>
        <source>Previous track</source>
        <translation>前のトラック</translation>
    </message>
    <message>
        <source>Program play</source>
        <translation>プログラム演奏</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Repeat all tracks</source>
        <translation>全トラックを繰り返す</translation>
    </message>
    <message>
        <source>Repeat one track</source>
        <translation>現在のトラックを繰り返す</translation>
    </message>
    <message>
        <source>Shuffle play</source>
        <translation>ランダム演奏</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Store a mark here</source>
        <translation>ここにマークを付ける</translation>
    </message>
    <message>
        <source>Switches between the time played and the time left</source>
        <translation>経過時間と残り時間を切り替えます</translation>
    </message>
    <message>
        <source>Switches between the two title sets</source>
        <translation>タイトルセット１と２を切り替えます</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>時間 %1</translation>
    </message>
    <message>
        <source>Time left %1</source>
        <translation>残り時間 %1</translation>
    </message>
    <message>
        <source>Title set 1 shown</source>
        <translation>タイトルセット１を表示中</translation>
    </message>
    <message>
        <source>Title set 2 shown</source>
        <translation>タイトルセット２を表示中</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>トラック %1</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン表示</translation>
    </message>
    <message>
        <source>current track</source>
        <translation>現在のトラック</translation>
    </message>
    <message>
        <source>dark, no track</source>
        <translation>消灯、トラックなし</translation>
    </message>
    <message>
        <source>lit</source>
        <translation>点灯</translation>
    </message>
    <message>
        <source>pressed</source>
        <translation>押下中</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>on</source>
        <translation>オン</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Artist</source>
        <translation>アーティスト</translation>
    </message>
    <message>
        <source>Clear the program</source>
        <translation>プログラムをクリア</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Disc title</source>
        <translation>ディスクのタイトル</translation>
    </message>
    <message>
        <source>Edit titles</source>
        <translation>タイトル編集</translation>
    </message>
    <message>
        <source>Look up titles</source>
        <translation>タイトルを検索</translation>
    </message>
    <message>
        <source>Move the step down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>Move the step up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>プログラム設定</translation>
    </message>
    <message>
        <source>Program steps</source>
        <translation>プログラム演奏リスト</translation>
    </message>
    <message>
        <source>Program time %1</source>
        <translation>演奏時間 %1</translation>
    </message>
    <message>
        <source>Store the program</source>
        <translation>プログラムを登録</translation>
    </message>
    <message>
        <source>Store the title</source>
        <translation>タイトルを登録</translation>
    </message>
    <message>
        <source>Take the step out of the program</source>
        <translation>プログラムから外す</translation>
    </message>
    <message>
        <source>Title set</source>
        <translation>タイトルセット</translation>
    </message>
    <message>
        <source>Title text</source>
        <translation>タイトルの入力</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>トラック一覧</translation>
    </message>
</context>
</TS>
