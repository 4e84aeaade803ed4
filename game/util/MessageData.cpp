/*
 * Turns a message id and a language into display text by indexing one constant table, with a row
 * for each id and a column for each language. A call that names only the id asks the application
 * for the device's language code, reduces that code to a column, and then takes the same path as a
 * call that names the language. Nothing is cached or changed along the way, so calls need no
 * set-up and no particular order. The table's row order has to stay in step with the MSG_ID
 * enumeration, because position is the only link between the two.
 */
#include "util/MessageData.h"

#include "engine/platform/Application.h"

namespace {

// One message in its three languages. The rows below are filled by position, so the order of these
// fields decides which text lands in which language; swapping two fields without swapping the
// texts in every row would show the wrong language and still compile. A further language needs a
// field here, a text in each row, a value in K_MESSAGE_LANGUAGE, a case in Get and a code in
// LanguageForCode.
struct SMessageRow {
    const char* pszEnglish;
    const char* pszIndonesian;
    // The Japanese texts are ordinary narrow string literals with non-ASCII characters, so they
    // take several bytes a character and must not be cut or measured by char. The source file has
    // to stay in the encoding the compiler expects.
    const char* pszJapanese;
};

// The sentence shared by six consecutive tutorial rows, once alone and five times followed by a
// sum. It has to be a macro and not a constant, because the compiler joins only adjacent literals:
// CONTINUOUS_EN "\n2 + 2 = 4" becomes a single string with the sum on its own line. The three
// macros are undefined again right after the table, so the names do not reach the code below.
#define CONTINUOUS_EN "The linking is continuous as long as there are same adjacent numbers."
#define CONTINUOUS_ID "Link akan terus berlanjut selama masih ada angka yang sama dan bersebelahan."
#define CONTINUOUS_JA "隣り合う同じ数字がある限り、リンクは続きます。"

// Row n belongs to the MSG_ID whose value is n: MSG_WELCOME is 0 and takes the first row, MSG_OK
// is 36 and takes the 37th. A new message therefore goes at the same place in both lists. An extra
// row fails to compile because the array size is fixed, but a forgotten one compiles: later texts
// shift by one and the last row is left with null pointers. Commas separate the columns, not line
// ends; long texts are split into adjacent literals, and a lost comma would merge two languages
// into one text. Rows with %d need the same placeholders in the same order in each column.
const SMessageRow MESSAGE_TABLE[MSG_COUNT] = {
    {"Welcome to Velmo!\n\nThis is a puzzle game where we arrange numbers to create long continuous links.",
     "Selamat datang di Velmo!\n\nIni adalah permainan puzzle di mana kita menyusun angka untuk membuat link "
     "panjang yang berkesinambungan.",
     "Velmoへようこそ!\n\n数字を並べ替えて、長く続くリンクを作るパズルゲームです。"},
    {"How to play the game?\n\nTap [?] button for tutorial.",
     "Bagaimana cara bermain?\n\nTekan tombol [?] untuk tutorial.",
     "遊び方は？\n\n[?]ボタンをタップするとチュートリアルが始まります。"},
    {"Tap anywhere to continue!", "Tekan dimanapun untuk lanjut!", "画面をタップして次へ!"},
    {"You have completed the tutorial,\ntap to exit!", "Anda telah menyelesaikan tutorial,\ntekan untuk keluar!",
     "チュートリアル完了です。\nタップして終了!"},
    {"Welcome to the tutorial!\nThe board below is where we play the game.",
     "Selamat datang di tutorial!\nPapan di bawah adalah tempat kita bermain.",
     "チュートリアルへようこそ!\n下のボードでゲームをプレイします。"},
    {"Numbers will fill the boards.\nThe numbers are power of 2.",
     "Angka-angka akan mengisi papan.\nAngka-angka tersebut adalah pangkat dari 2.",
     "ボードに数字が並びます。\n数字はすべて2のべき乗です。"},
    {"Same numbers next to each others will be linked and added. Drag the number!",
     "Angka yang sama dan bersebelahan akan terhubung dan dijumlahkan. Geser angkanya!",
     "隣り合った同じ数字はリンクして足し合わされます。数字をドラッグしよう!"},
    {"The small arrow between the numbers show linking direction.",
     "Panah kecil di antara angka menunjukkan arah link.", "数字の間の小さな矢印はリンクの方向を示します。"},
    {"2 + 2 = 4", "2 + 2 = 4", "2 + 2 = 4"},
    {CONTINUOUS_EN, CONTINUOUS_ID, CONTINUOUS_JA},
    {CONTINUOUS_EN "\n1 + 1 = 2", CONTINUOUS_ID "\n1 + 1 = 2", CONTINUOUS_JA "\n1 + 1 = 2"},
    {CONTINUOUS_EN "\n2 + 2 = 4", CONTINUOUS_ID "\n2 + 2 = 4", CONTINUOUS_JA "\n2 + 2 = 4"},
    {CONTINUOUS_EN "\n4 + 4 = 8", CONTINUOUS_ID "\n4 + 4 = 8", CONTINUOUS_JA "\n4 + 4 = 8"},
    {CONTINUOUS_EN "\n8 + 8 = 16", CONTINUOUS_ID "\n8 + 8 = 16", CONTINUOUS_JA "\n8 + 8 = 16"},
    {CONTINUOUS_EN "\n16 + 16 = 32", CONTINUOUS_ID "\n16 + 16 = 32", CONTINUOUS_JA "\n16 + 16 = 32"},
    {"The numbers will switch place while you drag. Follow the arrow!",
     "Angka-angka akan bertukar tempat saat Anda menggeser. Ikuti panahnya!",
     "ドラッグすると数字が入れ替わります。矢印に沿って動かそう!"},
    {"Try to create several links.\nFollow the arrow!", "Coba buat beberapa link.\nIkuti panahnya!",
     "いくつものリンクを作ってみよう。\n矢印に沿って動かそう!"},
    {"Rearranging numbers to trigger long continuous linking is the core of this game! Master it to beat this game!",
     "Menyusun ulang angka untuk memicu link panjang yang berkesinambungan adalah inti dari permainan ini! "
     "Kuasai untuk menaklukkan permainan ini!",
     "数字を並べ替えて長く続くリンクを起こすのが、このゲームの核心です!これを極めてゲームを制覇しよう!"},
    {"There are 2 modes on this game!\nRelax and Linker.", "Ada 2 mode dalam permainan ini!\nRelax dan Linker.",
     "このゲームには2つのモードがあります!\nRelaxとLinker。"},
    {"Relax Mode\n\nThere is no time limit.\nRequested numbers will appear.\nIn this example 8, 16 and 32. Create it!",
     "Mode Relax\n\nTidak ada batas waktu.\nAngka yang diminta akan muncul.\nDalam contoh ini 8, 16 dan 32. "
     "Buatlah!",
     "Relaxモード\n\n制限時間はありません。\nリクエストされた数字が表示されます。\nこの例では8、16、32。作ってみよう!"},
    {"Create the requested numbers!", "Buat angka yang diminta!", "リクエストされた数字を作ろう!"},
    {"Well Done!\nYou fulfill the requested numbers!", "Bagus!\nAnda berhasil memenuhi angka yang diminta!",
     "よくできました!\nリクエストされた数字をすべて作りました!"},
    {"Requested number may have special condition! In this example, in order to create 32. 4, 8 and 16 must exist "
     "on the linking process!",
     "Angka yang diminta bisa memiliki syarat khusus! Dalam contoh ini, untuk membuat 32, angka 4, 8 dan 16 harus "
     "ada dalam proses link!",
     "リクエストされた数字には特別な条件が付くことがあります!"
     "この例では、32を作るためにリンクの過程で4、8、16が必要です!"},
    {"16 + 16 = 32\n4 and 8 are missing! NOT VALID!", "16 + 16 = 32\n4 dan 8 tidak ada! TIDAK SAH!",
     "16 + 16 = 32\n4と8がありません!無効!"},
    {"8 + 8 + 16 = 32\n4 is missing! NOT VALID!", "8 + 8 + 16 = 32\n4 tidak ada! TIDAK SAH!",
     "8 + 8 + 16 = 32\n4がありません!無効!"},
    {"4 + 4 + 8 + 16 = 32\nHas 4, 8 and 16. VALID!", "4 + 4 + 8 + 16 = 32\nAda 4, 8 dan 16. SAH!",
     "4 + 4 + 8 + 16 = 32\n4、8、16がそろっています。有効!"},
    {"Pay attention when requested number has special condition!\n\nIn Relax Mode, dragging count determine how good "
     "you are. The fewer the better!\n\nCreate requested numbers efficiently!",
     "Perhatikan bila angka yang diminta memiliki syarat khusus!\n\nDalam Mode Relax, jumlah geseran menentukan "
     "seberapa hebat Anda. Makin sedikit makin baik!\n\nBuat angka yang diminta seefisien mungkin!",
     "リクエストされた数字に特別な条件があるときは注意しよう!\n\nRelaxモードではドラッグ回数で腕前が決まります。"
     "少ないほど良い記録です!\n\n効率よくリクエストされた数字を作ろう!"},
    {"Linker Mode\n\nIn 60 seconds, score as high as possible by steadily creating long links!\n\nThere is x2 "
     "multiplier bonus.\nCreating links will fill the multiplier bar.\nThe longer the links,\nthe faster the "
     "filling!\n\nAll numbers on the board will be multiplied by 2 when the bar is full.",
     "Mode Linker\n\nDalam 60 detik, raih skor setinggi mungkin dengan terus membuat link yang panjang!\n\nAda "
     "bonus pengali x2.\nMembuat link akan mengisi bar pengali.\nMakin panjang link-nya,\nmakin cepat "
     "terisinya!\n\nSemua angka di papan akan dikalikan 2 saat bar penuh.",
     "Linkerモード\n\n60秒間で長いリンクを次々に作り、できるだけ高いスコアを目指そう!\n\nx2倍率ボーナスがあります。\n"
     "リンクを作ると倍率バーがたまります。\nリンクが長いほど、\n早くたまります!\n\n"
     "バーが満タンになると、ボード上のすべての数字が2倍になります。"},
    {"Can you create 65536 within 60 seconds in Linker Mode?\nTake up the challenge!",
     "Bisakah Anda membuat 65536 dalam 60 detik di Mode Linker?\nTerima tantangannya!",
     "Linkerモードで60秒以内に65536を作れるかな？\n挑戦してみよう!"},
    {"Later", "Nanti", "後で"},
    {"Rate Now", "Kasih Sekarang", "今すぐ評価"},
    {"Do you like this App?", "Apakah anda suka App ini?", "このアプリは面白いですか？"},
    {"If you like, please let us know to make it better!",
     "Jika anda suka, beri tahu kami agar kami bisa membuatnya lebih baik!",
     "気に入っていただけたら、より良くするためにぜひご意見をお聞かせください!"},
    {"Like Now", "Like Sekarang", "今すぐいいね!"},
    {"Do you like our App?", "Apakah anda suka App kami?", "このアプリを気に入っていただけましたか？"},
    {"Like our Facebook page to get updated of our Apps!",
     "Like halaman Facebook kami untuk mendapatkan kabar terbaru tentang App kami!",
     "Facebookページに「いいね!」して、最新のアプリ情報を受け取ろう!"},
    {"OK", "OK", "OK"},
    {"Connecting...", "Menghubungkan...", "接続中…"},
    {"Connecting to Facebook!", "Menghubungkan ke Facebook!", "Facebookに接続しています!"},
    {"Success!", "Berhasil!", "成功!"},
    {"Successfully connected to Facebook!\nNow you can play together with your friends!",
     "Berhasil terhubung ke Facebook!\nSekarang anda bisa bermain bersama teman-teman anda!",
     "Facebookに接続しました!\n友達と一緒に遊べます!"},
    {"Failed!", "Gagal!", "失敗!"},
    {"Please ensure to have stable internet connection.", "Pastikan anda memiliki koneksi internet yang stabil.",
     "安定したインターネット接続を確認してください。"},
    {"Connect to Facebook to play\nand share best score with your friends!",
     "Hubungkan ke Facebook untuk bermain\ndan berbagi skor terbaik dengan teman-teman anda!",
     "Facebookに接続して友達と遊び、\nベストスコアをシェアしよう!"},
    {"Connect", "Hubungkan", "接続"},
    {"Me", "Saya", "自分"},
    {"No.1", "No.1", "No.1"},
    {"Invite", "Undang", "招待する"},
    {"Invite Friends", "Undang Teman2", "友達を招待"},
    {"Search:", "Cari:", "検索："},
    {"Selected:", "Terpilih:", "選択："},
    {"Check All", "Pilih Semua", "全て選択"},
    {"Relay", "Estafet", "リレー"},
    {"Achievements", "Pencapaian", "実績"},
    {"Not available on this device", "Tidak tersedia di perangkat ini", "この端末では利用できません"},
    // Followed by the folder the picture was written to.
    {"Picture saved to:", "Gambar disimpan di:", "画像の保存先："},
    {"Skip", "Lewati", "スキップ"},
    {"Highest bead %d", "Angka tertinggi %d", "最高の数字 %d"},
    {"Rounds cleared %d", "Ronde selesai %d", "クリアしたラウンド %d"},
    {"Time bonus +%d s", "Bonus waktu +%d dtk", "タイムボーナス +%d秒"},
    {"Round %d of %d", "Ronde %d dari %d", "ラウンド %d / %d"},
    {"How to play", "Cara bermain", "遊び方"},
    {"Relax", "Relax", "Relax"},
    {"Linker", "Linker", "Linker"},
    {"Goal", "Tujuan", "目標"},
    {"End", "Akhir", "終了"},
    {"Score", "Skor", "スコア"},
    {"Time", "Waktu", "時間"},
    {"Each of the eight rounds asks for numbers, shown above the board: make them by linking. A number shown after "
     "smaller ones must come from a link that runs through all of them.",
     "Setiap ronde dari delapan ronde meminta angka yang tampil di atas papan: buat dengan link. Angka yang tampil "
     "setelah angka-angka lebih kecil harus dibuat oleh link yang melewati semuanya.",
     "全8ラウンドで、ボードの上にリクエストされた数字が表示されます。リンクで作ろう。"
     "小さい数字が前に並んだ数字は、そのすべてを通るリンクで作る必要があります。"},
    {"The game ends when you have made the numbers of round 8.",
     "Permainan selesai setelah Anda membuat angka-angka ronde 8.", "ラウンド8の数字を作るとゲーム終了です。"},
    {"Every drag that moves a number counts one move. Fewer is better: your best is your lowest count.",
     "Setiap geseran yang memindahkan angka dihitung satu langkah. Makin sedikit makin baik: rekor Anda adalah "
     "jumlah terkecil.",
     "数字を動かしたドラッグ1回で1手。手数は少ないほど良く、最少の手数がベストになります。"},
    {"No clock: take all the time you need.", "Tanpa jam: gunakan waktu sebanyak yang Anda perlukan.",
     "時間制限はありません。じっくり考えよう。"},
    {"Score as many points as you can by making long links.",
     "Raih skor setinggi mungkin dengan membuat link yang panjang.",
     "長いリンクを作って、できるだけ高いスコアを目指そう。"},
    {"The game ends when the clock reaches 0, once the links under way have finished.",
     "Permainan selesai saat jam mencapai 0, setelah link yang sedang berjalan selesai.",
     "時間が0になり、動いているリンクが終わるとゲーム終了です。"},
    {"A link scores the number it makes, plus the smaller numbers of the run it continues. Links fill the x2 bar, "
     "long ones faster; a full bar doubles every number on the board and scores them all.",
     "Link memberi skor angka yang dibuatnya, ditambah angka-angka lebih kecil dari rangkaian yang dilanjutkannya. "
     "Link mengisi bar x2, link panjang lebih cepat; bar penuh menggandakan semua angka di papan dan menambahkannya "
     "ke skor.",
     "リンクは作った数字がスコアになり、続けてきた小さい数字も加算されます。リンクでx2バーがたまり、"
     "長いリンクほど早くたまります。満タンになると、ボードの数字がすべて2倍になりその合計がスコアに加わります。"},
    {"60 seconds, starting with your first touch.", "60 detik, dimulai dari sentuhan pertama Anda.",
     "60秒。最初のタッチから始まります。"},
    {"The eight rounds of Relax against the clock: make each round's requested numbers before time runs out.",
     "Delapan ronde Relax melawan waktu: buat angka yang diminta setiap ronde sebelum waktu habis.",
     "Relaxの8ラウンドを制限時間付きで。時間切れになる前に、各ラウンドのリクエストされた数字を作ろう。"},
    {"The game ends when the clock reaches 0, or when you have made the numbers of round 8.",
     "Permainan selesai saat jam mencapai 0, atau setelah Anda membuat angka-angka ronde 8.",
     "時間が0になるか、ラウンド8の数字を作るとゲーム終了です。"},
    {"A link scores the number it makes, plus the smaller numbers of the run it continues; there is no x2 bar. "
     "Finish round 8 and every second left adds 100 points.",
     "Link memberi skor angka yang dibuatnya, ditambah angka-angka lebih kecil dari rangkaian yang dilanjutkannya; "
     "tidak ada bar x2. Selesaikan ronde 8 dan setiap detik tersisa menambah 100 poin.",
     "リンクは作った数字がスコアになり、続けてきた小さい数字も加算されます(x2バーなし)。"
     "ラウンド8までクリアすると、残り1秒につき100点が加わります。"},
    {"You start with 12 seconds. Each number delivered adds seconds, more for bigger ones (a 32 adds 6). The clock "
     "stops briefly as each round begins; round 8 adds no time.",
     "Anda mulai dengan 12 detik. Setiap angka yang diantar menambah detik, makin besar makin banyak (32 menambah 6). "
     "Jam berhenti sejenak di awal setiap ronde; ronde 8 tidak menambah waktu.",
     "最初は12秒。数字を届けるたびに秒数が増え、大きい数字ほど多く増えます(32で6秒)。"
     "各ラウンドの始めに時計は少し止まります。ラウンド8では時間は増えません。"},
    {"Close", "Tutup", "閉じる"},
    {"Make the requested numbers before time runs out!", "Buat angka yang diminta sebelum waktu habis!",
     "時間切れの前にリクエストの数字を作ろう!"},
    {"Best", "Terbaik", "ベスト"},
    {"Your stats", "Statistik Anda", "あなたの記録"},
    {"Games\nplayed", "Jumlah\nmain", "プレイ\n回数"},
    {"Best\nscore", "Skor\nterbaik", "ベスト\nスコア"},
    {"Highest\nbead", "Angka\ntertinggi", "最高の\n数字"},
    {"Rounds\ncleared", "Ronde\nselesai", "クリア\nラウンド"},
    {"%d of %d unlocked", "%d dari %d terbuka", "%d / %d 解除"},
    {"Top five games: score, highest bead", "Lima permainan terbaik: skor, angka tertinggi",
     "トップ5：スコアと最高の数字"},
};

#undef CONTINUOUS_EN
#undef CONTINUOUS_ID
#undef CONTINUOUS_JA

}  // namespace

// Only the primary part of the code counts, and it must match in full and in lower case. "ja-JP"
// and "id_ID" pick Japanese and Indonesian, while "jav", "JA" and an empty code fall through to
// English.
K_MESSAGE_LANGUAGE CMessageData::LanguageForCode(const std::string& code) {
    // Both "-" and "_" end the language part, since codes are written either way: "ja-JP" and
    // "ja_JP" both give "ja". With neither present, find_first_of returns npos and substr keeps
    // the whole string, so a bare "ja" works too.
    const std::string primary = code.substr(0, code.find_first_of("-_"));
    if (primary == "ja") return MESSAGE_LANGUAGE_JAPANESE;
    // "in" is the older code for Indonesian, which Java and Android locales may still report in
    // place of "id". Without it, such devices would fall back to English.
    if (primary == "id" || primary == "in") return MESSAGE_LANGUAGE_INDONESIAN;
    return MESSAGE_LANGUAGE_ENGLISH;
}

// The lookup that the one-argument form also ends in. The pointer returned refers to a string
// literal, so it stays valid for the whole run; callers must neither free it nor write through it.
// Texts with %d come back unformatted, and the caller fills in the numbers.
const char* CMessageData::Get(MSG_ID id, K_MESSAGE_LANGUAGE language) {
    // MSG_ID has int32_t as its underlying type, so a number cast to it can be negative or too
    // large; both ends are checked before the table is indexed. MSG_COUNT itself is refused as
    // well: it is the number of rows, 90, and the last valid index is 89. The empty string lets
    // callers use the result without a null check.
    if (id < 0 || id >= MSG_COUNT) return "";
    const SMessageRow& row = MESSAGE_TABLE[id];
    switch (language) {
        case MESSAGE_LANGUAGE_JAPANESE:
            return row.pszJapanese;
        case MESSAGE_LANGUAGE_INDONESIAN:
            return row.pszIndonesian;
        // Covers English and also any number cast to the enumeration that names no language, so
        // each path returns a text. Because of this default, a newly added language without its
        // own case would quietly show English.
        default:
            return row.pszEnglish;
    }
}

// Reads the language again at each call, so a change of device language shows in the next text
// asked for; a string fetched earlier keeps its old language until it is fetched again. Code that
// needs one fixed language should use the two-argument form.
const char* CMessageData::Get(MSG_ID id) {
    const engine::Application* application = engine::Application::getInstance();
    // Without an application object there is no device language to ask for, so "en" stands in and
    // the lookup still gives a text. The code is kept as a std::string because LanguageForCode
    // cuts it at the region separator.
    const std::string code = application ? application->getCurrentLanguageCode() : std::string("en");
    // The raw code goes through LanguageForCode, so a device set to "fr-FR", which has no column,
    // gets English rather than an empty text.
    return Get(id, LanguageForCode(code));
}
