"""The packaged songs. Public-domain tunes only: traditional melodies and classical pieces.

Fields:
  slug, id          file name (slug + ".data") and catalogue id
  lock              (lock_type, unlock_val): 0 free, 1 gold price, 2 player level, 3 video, 4 gift
  bpm               one chapter per entry, same notes, faster each time
  bar, beat         tiles per bar (None: bars of any length), tiles per accompaniment beat
  style             accompaniment: "oom" bass then chords, "arp" broken chords, "hold" sustained
  melody, chords    bars separated by "|"; a note is NAME[:tiles] (1 tile by default), r is a rest;
                    chords split their bar evenly unless given as SYMBOL:tiles
  titles            the title in the 18 catalogue languages (EN CN TW FR IT DE ES NL RU KR JP HU
                    PT AR NO PL VN TH), separated by "|"
"""

TUNES = [
    {
        "slug": "twinkle_twinkle", "id": 1, "lock": (0, 0), "bpm": [60, 68, 76], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            C4 C4 G4 G4 | A4 A4 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2 |
            G4 G4 F4 F4 | E4 E4 D4:2 | G4 G4 F4 F4 | E4 E4 D4:2 |
            C4 C4 G4 G4 | A4 A4 G4:2 | F4 F4 E4 E4 | D4 D4 C4:2""",
        "chords": "C | F,C | F,C | G,C | C,F | C,G | C,F | C,G | C | F,C | F,C | G,C",
        "titles": """Twinkle Twinkle Little Star | 小星星 | 小星星 | Ah ! vous dirai-je, maman |
            Brilla brilla la stellina | Funkel, funkel, kleiner Stern | Estrellita, ¿dónde estás? |
            Twinkel twinkel kleine ster | Мерцай, мерцай, звёздочка | 반짝반짝 작은 별 | きらきら星 |
            Ragyogj, ragyogj, kis csillag | Brilha, brilha, estrelinha | تلألأ يا نجمي الصغير |
            Blinke, blinke, lille stjerne | Migocz, migocz, gwiazdko | Ngôi sao nhỏ lấp lánh |
            ดาวดวงน้อยระยิบระยับ""",
    },
    {
        "slug": "ode_to_joy", "id": 2, "lock": (0, 0), "bpm": [100, 112, 124], "bar": 8, "beat": 2,
        "style": "oom", "hot": 1,
        "melody": """
            E4:2 E4:2 F4:2 G4:2 | G4:2 F4:2 E4:2 D4:2 | C4:2 C4:2 D4:2 E4:2 | E4:3 D4:1 D4:4 |
            E4:2 E4:2 F4:2 G4:2 | G4:2 F4:2 E4:2 D4:2 | C4:2 C4:2 D4:2 E4:2 | D4:3 C4:1 C4:4 |
            D4:2 D4:2 E4:2 C4:2 | D4:2 E4:1 F4:1 E4:2 C4:2 | D4:2 E4:1 F4:1 E4:2 D4:2 | C4:2 D4:2 G3:4 |
            E4:2 E4:2 F4:2 G4:2 | G4:2 F4:2 E4:2 D4:2 | C4:2 C4:2 D4:2 E4:2 | D4:3 C4:1 C4:4""",
        "chords": "C | G | C | G | C | G | C | G,C | G,C | G,C | G,C | C,G | C | G | C | G,C",
        "titles": """Ode to Joy | 欢乐颂 | 歡樂頌 | Hymne à la joie | Inno alla gioia | Ode an die Freude |
            Himno de la alegría | Ode aan de vreugde | Ода к радости | 환희의 송가 | 歓喜の歌 | Örömóda |
            Hino à Alegria | نشيد الفرح | Ode til gleden | Oda do radości | Khúc hoan ca |
            บทเพลงแห่งความปีติ""",
    },
    {
        "slug": "mary_had_a_little_lamb", "id": 3, "lock": (0, 0), "bpm": [60, 66, 72, 78, 84, 90], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            E4 D4 C4 D4 | E4 E4 E4:2 | D4 D4 D4:2 | E4 G4 G4:2 |
            E4 D4 C4 D4 | E4 E4 E4 E4 | D4 D4 E4 D4 | C4:4""",
        "chords": "C | C | G | C | C | C | G | C",
        "titles": """Mary Had a Little Lamb | 玛丽有只小羊羔 | 瑪麗有隻小綿羊 | Marie avait un petit agneau |
            Maria aveva un agnellino | Maria hatte ein kleines Lamm | María tenía un corderito |
            Maria had een klein lammetje | У Мэри был барашек | 메리의 어린 양 | メリーさんのひつじ |
            Máriának volt egy kis báránya | Maria tinha um carneirinho | كان لماري حمل صغير |
            Mary hadde et lite lam | Maria miała małą owieczkę | Mary có một chú cừu nhỏ |
            แมรี่มีลูกแกะน้อย""",
    },
    {
        "slug": "frere_jacques", "id": 4, "lock": (0, 0), "bpm": [60, 66, 72, 78, 84], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            C4 D4 E4 C4 | C4 D4 E4 C4 | E4 F4 G4:2 | E4 F4 G4:2 |
            G4:.5 A4:.5 G4:.5 F4:.5 E4 C4 | G4:.5 A4:.5 G4:.5 F4:.5 E4 C4 | C4 G3 C4:2 | C4 G3 C4:2""",
        "chords": "C | C | C:1,F:1,C:2 | C:1,F:1,C:2 | C | C | C:1,G:1,C:2 | C:1,G:1,C:2",
        "titles": """Frère Jacques | 两只老虎 | 兩隻老虎 | Frère Jacques | Fra Martino | Bruder Jakob |
            Martinillo | Vader Jacob | Братец Яков | 자크 형제 | フレール・ジャック | János bácsi |
            Frei Martinho | الأخ جاك | Fader Jakob | Panie Janie | Kìa con bướm vàng | พี่จาค็อบ""",
    },
    {
        "slug": "jingle_bells", "id": 5, "lock": (0, 0), "bpm": [100, 110, 120], "bar": 8, "beat": 2,
        "style": "oom",
        "melody": """
            E4:2 E4:2 E4:4 | E4:2 E4:2 E4:4 | E4:2 G4:2 C4:3 D4:1 | E4:8 |
            F4:2 F4:2 F4:3 F4:1 | F4:2 E4:2 E4:2 E4:1 E4:1 | E4:2 D4:2 D4:2 E4:2 | D4:4 G4:4 |
            E4:2 E4:2 E4:4 | E4:2 E4:2 E4:4 | E4:2 G4:2 C4:3 D4:1 | E4:8 |
            F4:2 F4:2 F4:2 F4:2 | F4:2 E4:2 E4:2 E4:1 E4:1 | G4:2 G4:2 F4:2 D4:2 | C4:8""",
        "chords": "C | C | C | C | F | C | D7 | G7 | C | C | C | C | F | C | G7 | C",
        "titles": """Jingle Bells | 铃儿响叮当 | 鈴兒響叮噹 | Vive le vent | Din don dan | Jingle Bells |
            Cascabel | Jingle Bells | Бубенцы | 징글벨 | ジングルベル | Csengőszó | Sino de Belém |
            أجراس العيد | Bjelleklang | Dzwonki sań | Chuông ngân vang | จิงเกิลเบล""",
    },
    {
        "slug": "au_clair_de_la_lune", "id": 6, "lock": (0, 0), "bpm": [60, 68, 76], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            C4 C4 C4 D4 | E4:2 D4:2 | C4 E4 D4 D4 | C4:4 | C4 C4 C4 D4 | E4:2 D4:2 | C4 E4 D4 D4 | C4:4 |
            D4 D4 D4 D4 | A3:2 A3:2 | D4 C4 B3 A3 | G3:4 | C4 C4 C4 D4 | E4:2 D4:2 | C4 E4 D4 D4 | C4:4""",
        "chords": "C | C,G | C,G | C | C | C,G | C,G | C | Dm | Am | G,D | G | C | C,G | C,G | C",
        "titles": """Au clair de la lune | 月光下 | 月光下 | Au clair de la lune | Al chiaro di luna |
            Im hellen Mondschein | A la luz de la luna | In het maanlicht | При лунном свете |
            달빛 아래에서 | 月の光に | Holdfényben | Ao luar | في ضوء القمر | I månens lys |
            W blasku księżyca | Dưới ánh trăng | ใต้แสงจันทร์""",
    },
    {
        "slug": "yankee_doodle", "id": 7, "lock": (0, 0), "bpm": [70, 76, 82, 88, 94, 100], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            C4 C4 D4 E4 | C4 E4 D4 G3 | C4 C4 D4 E4 | C4:2 B3:2 |
            C4 C4 D4 E4 | F4 E4 D4 C4 | B3 G3 A3 B3 | C4:2 C4:2""",
        "chords": "C | C,G | C | C,G | C | F,G | G | C",
        "titles": """Yankee Doodle | 扬基歌 | 洋基歌 | Yankee Doodle | Yankee Doodle | Yankee Doodle |
            Yankee Doodle | Yankee Doodle | Янки-дудл | 양키 두들 | ヤンキードゥードゥル | Yankee Doodle |
            Yankee Doodle | يانكي دودل | Yankee Doodle | Yankee Doodle | Yankee Doodle | แยงกีดูเดิล""",
    },
    {
        "slug": "london_bridge", "id": 10, "lock": (1, 200), "bpm": [96, 102, 108, 114, 120], "bar": 8, "beat": 2,
        "style": "oom",
        "melody": """
            G4:3 A4:1 G4:2 F4:2 | E4:2 F4:2 G4:4 | D4:2 E4:2 F4:4 | E4:2 F4:2 G4:4 |
            G4:3 A4:1 G4:2 F4:2 | E4:2 F4:2 G4:4 | D4:4 G4:4 | E4:2 C4:6""",
        "chords": "C | C | G7 | C | C | C | G | C",
        "titles": """London Bridge Is Falling Down | 伦敦桥要倒了 | 倫敦鐵橋垮下來 | Le pont de Londres |
            Il ponte di Londra | Die Londoner Brücke | El puente de Londres | De brug van Londen |
            Лондонский мост | 런던 다리 | ロンドン橋落ちた | A londoni híd | A ponte de Londres |
            جسر لندن يتهاوى | London bro | Most londyński | Cầu London sụp đổ | สะพานลอนดอนกำลังพัง""",
    },
    {
        "slug": "old_macdonald", "id": 15, "lock": (1, 300), "bpm": [66, 72, 78, 84, 90], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            G4 G4 G4 D4 | E4 E4 D4:2 | B4 B4 A4 A4 | G4:3 D4 |
            G4 G4 G4 D4 | E4 E4 D4:2 | B4 B4 A4 A4 | G4:4""",
        "chords": "G | C,G | G,D | G | G | C,G | G,D | G",
        "titles": """Old MacDonald Had a Farm | 王老先生有块地 | 王老先生有塊地 | Dans la ferme de Mathurin |
            Nella vecchia fattoria | Old MacDonald hat 'ne Farm | En la granja de Pepito |
            Boer MacDonald | У старого Макдональда ферма | 맥도널드 할아버지의 농장 | ゆかいな牧場 |
            Old MacDonald farmja | O velho MacDonald tinha uma fazenda | مزرعة العجوز ماكدونالد |
            Old MacDonald hadde en gård | Stary Donald farmę miał | Nông trại của ông MacDonald |
            ลุงแมคโดนัลด์มีฟาร์ม""",
    },
    {
        "slug": "eine_kleine_nachtmusik", "id": 17, "lock": (1, 400), "bpm": [92, 98, 104, 110, 116, 122], "bar": 8,
        "beat": 2, "style": "oom",
        "melody": """
            G4:3 D4:1 G4:3 D4:1 | G4 D4 G4 B4 D5:4 | C5:3 A4:1 C5:3 A4:1 | C5 A4 F#4 A4 D4:4""",
        "chords": "G | G | D7 | D7",
        "titles": """Eine kleine Nachtmusik | 弦乐小夜曲 | 弦樂小夜曲 | Une petite musique de nuit |
            Piccola serenata notturna | Eine kleine Nachtmusik | Pequeña serenata nocturna |
            Eine kleine Nachtmusik | Маленькая ночная серенада | 아이네 클라이네 나흐트무지크 |
            アイネ・クライネ・ナハトムジーク | Egy kis éji zene | Pequena serenata noturna |
            موسيقى ليلية صغيرة | En liten nattmusikk | Mała serenada nocna | Tiểu dạ khúc |
            ดนตรียามค่ำคืนบทเล็ก""",
    },
    {
        "slug": "minuet_in_g", "id": 12, "lock": (1, 500), "bpm": [60, 68, 76], "bar": 3, "beat": 1,
        "style": "oom",
        "melody": """
            D5 G4:.5 A4:.5 B4:.5 C5:.5 | D5 G4 G4 | E5 C5:.5 D5:.5 E5:.5 F#5:.5 | G5 G4 G4 |
            C5 D5:.5 C5:.5 B4:.5 A4:.5 | B4 C5:.5 B4:.5 A4:.5 G4:.5 | F#4 G4:.5 A4:.5 B4:.5 G4:.5 | A4:3 |
            D5 G4:.5 A4:.5 B4:.5 C5:.5 | D5 G4 G4 | E5 C5:.5 D5:.5 E5:.5 F#5:.5 | G5 G4 G4 |
            C5 D5:.5 C5:.5 B4:.5 A4:.5 | B4 C5:.5 B4:.5 A4:.5 G4:.5 | A4 B4:.5 A4:.5 G4:.5 F#4:.5 | G4:3""",
        "chords": "G | G | C | G | Am | G | D | D | G | G | C | G | Am | G | D7 | G",
        "titles": """Minuet in G | G大调小步舞曲 | G大調小步舞曲 | Menuet en sol majeur |
            Minuetto in sol maggiore | Menuett in G-Dur | Minueto en sol mayor | Menuet in G |
            Менуэт соль мажор | G장조 미뉴에트 | ト長調のメヌエット | G-dúr menüett | Minueto em Sol maior |
            مينويت في صول الكبير | Menuett i G-dur | Menuet G-dur | Minuet cung Son trưởng |
            มินูเอ็ตในบันไดเสียงจีเมเจอร์""",
    },
    {
        "slug": "greensleeves", "id": 14, "lock": (1, 600), "bpm": [84, 92, 100], "bar": 6, "beat": 2,
        "style": "oom",
        "melody": """
            A4:2 |
            C5:4 D5:2 | E5:3 F5:1 E5:2 | D5:4 B4:2 | G4:3 A4:1 B4:2 |
            C5:4 A4:2 | A4:3 G#4:1 A4:2 | B4:4 G#4:2 | E4:4 A4:2 |
            C5:4 D5:2 | E5:3 F5:1 E5:2 | D5:4 B4:2 | G4:3 A4:1 B4:2 |
            C5:3 B4:1 A4:2 | G#4:3 F#4:1 G#4:2 | A4:6""",
        "chords": "Am | Am | C | G | Em | Am | Am | E | E:4,Am:2 | Am | C | G | Em | Am | E | Am",
        "bars_per_period": 2,
        "titles": """Greensleeves | 绿袖子 | 綠袖子 | Greensleeves | Greensleeves | Greensleeves |
            Greensleeves | Greensleeves | Зелёные рукава | 그린슬리브스 | グリーンスリーブス |
            Greensleeves | Greensleeves | الأكمام الخضراء | Greensleeves | Greensleeves | Tay áo xanh |
            กรีนสลีฟส์""",
    },
    {
        "slug": "canon_in_d", "id": 11, "lock": (1, 800), "bpm": [55, 62, 70], "bar": 4, "beat": 1,
        "style": "oom", "hot": 1,
        "melody": """
            F#5:2 E5:2 | D5:2 C#5:2 | B4:2 A4:2 | B4:2 C#5:2 |
            D5:2 C#5:2 | B4:2 A4:2 | G4:2 F#4:2 | G4:2 E4:2 |
            D4 F#4 A4 G4 | F#4 D4 F#4 E4 | D4 B3 D4 A4 | G4 B4 A4 G4 |
            F#4 D4 E4 C#5 | D5 F#5 A5 A4 | B4 G4 A4 F#4 | D4 D5 D5:2""",
        "chords": """D,A | Bm,F#m | G,D | G,A | D,A | Bm,F#m | G,D | G,A |
            D,A | Bm,F#m | G,D | G,A | D,A | Bm,F#m | G,D | G:1,A:1,D:2""",
        "titles": """Canon in D | D大调卡农 | D大調卡農 | Canon de Pachelbel | Canone di Pachelbel |
            Kanon in D-Dur | Canon en re mayor | Canon in D | Канон ре мажор | 캐논 변주곡 |
            パッヘルベルのカノン | D-dúr kánon | Cânone em Ré maior | كانون في ري الكبير | Kanon i D-dur |
            Kanon D-dur | Canon cung Rê trưởng | แคนนอนในบันไดเสียงดีเมเจอร์""",
    },
    {
        "slug": "mountain_king", "id": 16, "lock": (1, 1000), "bpm": [60, 70, 80, 90, 100, 110], "bar": 4, "beat": 1,
        "style": "oom", "new": True,
        "melody": """
            B3:.5 C#4:.5 D4:.5 E4:.5 F#4:.5 D4:.5 F#4 | F4:.5 C#4:.5 F4 E4:.5 C4:.5 E4 |
            B3:.5 C#4:.5 D4:.5 E4:.5 F#4:.5 D4:.5 F#4:.5 B4:.5 | A4:.5 F#4:.5 D4:.5 F#4:.5 A4:2 |
            B3:.5 C#4:.5 D4:.5 E4:.5 F#4:.5 D4:.5 F#4 | F4:.5 C#4:.5 F4 E4:.5 C4:.5 E4 |
            B3:.5 C#4:.5 D4:.5 E4:.5 F#4:.5 D4:.5 F#4:.5 B4:.5 | A4:.5 F#4:.5 D4:.5 F#4:.5 A4:2""",
        "chords": "Bm | C#:2,C:2 | Bm | D | Bm | C#:2,C:2 | Bm | D",
        "titles": """In the Hall of the Mountain King | 山魔王的大厅 | 山大王的宮殿 |
            Dans l'antre du roi de la montagne | Nell'antro del re della montagna |
            In der Halle des Bergkönigs | En la gruta del rey de la montaña | In de hal van de Bergkoning |
            В пещере горного короля | 산속 마왕의 궁전에서 | 山の魔王の宮殿にて | A hegyi király csarnokában |
            Na gruta do rei da montanha | في قاعة ملك الجبل | I Dovregubbens hall | W grocie Króla Gór |
            Trong cung điện vua núi | ในท้องพระโรงของราชาแห่งขุนเขา""",
    },
    {
        "slug": "turkish_march", "id": 13, "lock": (1, 1200), "bpm": [80, 86, 92, 98, 104, 110], "bar": 4, "beat": 1,
        "style": "oom", "hot": 1,
        "melody": """
            B4:.5 A4:.5 G#4:.5 A4:.5 |
            C5:2 D5:.5 C5:.5 B4:.5 C5:.5 | E5:2 F5:.5 E5:.5 D#5:.5 E5:.5 |
            B5:.5 A5:.5 G#5:.5 A5:.5 B5:.5 A5:.5 G#5:.5 A5:.5 | C6:4 |
            A5:.5 B5:.5 C6:.5 B5:.5 A5:.5 G#5:.5 A5:.5 E5:.5 | F5:.5 D5:.5 C5:.5 B4:.5 A4:2""",
        "chords": "N | Am | Am | Am | Am | Am,E | Dm:1,E:1,Am:2",
        "titles": """Turkish March | 土耳其进行曲 | 土耳其進行曲 | Marche turque | Marcia turca |
            Türkischer Marsch | Marcha turca | Turkse mars | Турецкий марш | 터키 행진곡 | トルコ行進曲 |
            Török induló | Marcha turca | المارش التركي | Tyrkisk marsj | Marsz turecki |
            Hành khúc Thổ Nhĩ Kỳ | มาร์ชตุรกี""",
    },
    {
        "slug": "row_your_boat", "id": 20, "lock": (2, 2), "bpm": [84, 90, 96, 102, 108], "bar": 6, "beat": 3,
        "style": "oom",
        "melody": """
            C4:3 C4:3 | C4:2 D4:1 E4:3 | E4:2 D4:1 E4:2 F4:1 | G4:6 |
            C5 C5 C5 G4 G4 G4 | E4 E4 E4 C4 C4 C4 | G4:2 F4:1 E4:2 D4:1 | C4:6""",
        "chords": "C | C | C | C | C | C | G7 | C",
        "titles": """Row, Row, Row Your Boat | 划船歌 | 划船歌 | Rame, rame, rame ton bateau |
            Rema, rema, rema la barca | Ruder, ruder dein Boot | Rema, rema, rema tu bote |
            Roei, roei, roei je bootje | Греби, греби, лодочку | 노를 저어라 | こげこげボート |
            Evezz, evezz, evezz | Rema, rema, rema o barco | جدّف جدّف بقاربك | Ro, ro, ro din båt |
            Wiosłuj, wiosłuj łódką | Chèo, chèo thuyền | พายพายพายเรือ""",
    },
    {
        "slug": "spring", "id": 21, "lock": (2, 3), "bpm": [60, 64, 68, 72, 76, 80], "bar": 4, "beat": 1,
        "style": "oom",
        "melody": """
            E5 |
            G#5 G#5 G#5 F#5:.5 E5:.5 | B5:3 B5:.5 A5:.5 | G#5 G#5 G#5 F#5:.5 E5:.5 | B5:3 B5:.5 A5:.5 |
            G#5 A5:.5 B5:.5 A5 G#5 | F#5:2 E5:2""",
        "chords": "E | E | E | E | E | E | B7:2,E:2",
        "bars_per_period": 2,
        "titles": """Spring (The Four Seasons) | 四季·春 | 四季·春 | Le Printemps | La primavera |
            Der Frühling | La primavera | De lente | Весна | 사계 중 봄 | 春（四季より） | Tavasz |
            A Primavera | الربيع | Våren | Wiosna | Mùa xuân | ฤดูใบไม้ผลิ""",
    },
    {
        "slug": "auld_lang_syne", "id": 22, "lock": (2, 4), "bpm": [84, 90, 96, 102], "bar": 8, "beat": 2,
        "style": "oom",
        "melody": """
            C4:2 |
            F4:3 F4:1 F4:2 A4:2 | G4:3 F4:1 G4:2 A4:2 | F4:3 F4:1 A4:2 C5:2 | D5:6 D5:2 |
            C5:3 A4:1 A4:2 F4:2 | G4:3 F4:1 G4:2 A4:2 | F4:3 D4:1 D4:2 C4:2 | F4:6""",
        "chords": "C | F | C7 | F | Bb | F | C7 | Dm:4,C7:4 | F",
        "titles": """Auld Lang Syne | 友谊地久天长 | 友誼萬歲 | Ce n'est qu'un au revoir | Valzer delle candele |
            Nehmt Abschied, Brüder | Canción de la despedida | Auld Lang Syne | Старая дружба | 석별의 정 |
            蛍の光 | Régi szép idők | Valsa da despedida | أيام زمان | Auld Lang Syne | Auld Lang Syne |
            Bài ca giã bạn | สามัคคีชุมนุม""",
    },
    {
        "slug": "when_the_saints", "id": 23, "lock": (2, 5), "bpm": [72, 80, 88], "bar": None, "beat": 1,
        "style": "oom", "bars_per_period": 1,
        "melody": """
            C4 E4 F4 G4:5 | C4 E4 F4 G4:5 |
            C4 E4 F4 G4:2 E4:2 C4:2 E4:2 D4:5 |
            E4 E4 D4 C4:3 C4 E4:2 G4:2 G4 F4:4 |
            E4 F4 G4:2 E4:2 C4:2 D4:2 C4:6""",
        "chords": "C | C | C:11,G:5 | C:7,C7:4,F:5 | C:8,G:2,C:6",
        "titles": """When the Saints Go Marching In | 圣者进行曲 | 聖者進行曲 | When the Saints Go Marching In |
            When the Saints | Oh, when the Saints | Cuando los santos marchan | When the Saints |
            Когда святые маршируют | 성자의 행진 | 聖者の行進 | Amikor a szentek bevonulnak |
            Quando os santos vão marchando | عندما يسير القديسون | When the Saints |
            Kiedy święci maszerują | Khi các thánh diễu hành | นักบุญเดินแถว""",
    },
    {
        "slug": "oh_susanna", "id": 24, "lock": (2, 6), "bpm": [88, 94, 100, 106, 112, 118], "bar": 4, "beat": 2,
        "style": "oom",
        "melody": """
            C4 D4 |
            E4 G4 G4 A4 | G4 E4 C4 D4 | E4 E4 D4 C4 | D4:2 C4 D4 |
            E4 G4 G4 A4 | G4 E4 C4 D4 | E4 E4 D4 D4 | C4:4""",
        "chords": "C | C | C | C | G | C | C | G | C",
        "titles": """Oh! Susanna | 哦，苏珊娜 | 噢！蘇珊娜 | Oh! Susanna | Oh! Susanna | Oh! Susanna |
            ¡Oh! Susana | Oh! Susanna | О, Сюзанна | 오! 수재너 | おおスザンナ | Ó, Zsuzsanna |
            Ó Susana | أوه سوزانا | Å, Susanna | O Zuzanno | Ôi Susanna | โอ้ ซูซานนา""",
    },
    {
        "slug": "prelude_in_c", "id": 25, "lock": (2, 8), "bpm": [64, 72, 80], "bar": 8, "beat": 8,
        "style": "hold", "new": True, "bars_per_period": 1,
        "melody": """
            arp:C4,E4,G4,C5,E5 | arp:C4,D4,A4,D5,F5 | arp:B3,D4,G4,D5,F5 | arp:C4,E4,G4,C5,E5 |
            arp:C4,E4,A4,E5,A5 | arp:C4,D4,F#4,A4,D5 | arp:B3,D4,G4,D5,G5 | arp:B3,C4,E4,G4,C5 |
            arp:A3,C4,E4,G4,C5 | arp:D3,A3,D4,F#4,C5 | arp:G3,B3,D4,G4,B4""",
        "chords": "C | Dm7/C | G7/B | C | Am/C | D7/C | G/B | Cmaj7/B | Am7 | D7 | G",
        "titles": """Prelude in C | C大调前奏曲 | C大調前奏曲 | Prélude en do majeur | Preludio in do maggiore |
            Präludium in C-Dur | Preludio en do mayor | Prelude in C | Прелюдия до мажор | C장조 전주곡 |
            前奏曲ハ長調 | C-dúr prelúdium | Prelúdio em Dó maior | مقدمة في دو الكبير | Preludium i C-dur |
            Preludium C-dur | Khúc dạo đầu cung Đô trưởng | เพรลูดในบันไดเสียงซีเมเจอร์""",
    },
    {
        "slug": "fur_elise", "id": 83, "lock": (3, 0), "bpm": [66, 70, 74, 78, 82, 86], "bar": 3, "beat": 1,
        "style": "arp", "hot": 1,
        "melody": """
            E5:.5 D#5:.5 |
            E5:.5 D#5:.5 E5:.5 B4:.5 D5:.5 C5:.5 | A4 C4:.5 E4:.5 A4 | B4 E4:.5 G#4:.5 B4 |
            C5 E4:.5 E5:.5 D#5 | E5:.5 D#5:.5 E5:.5 B4:.5 D5:.5 C5:.5 | A4 C4:.5 E4:.5 A4 |
            B4 E4:.5 C5:.5 B4 | A4:3""",
        "chords": "N | N | Am | E | Am | N | Am | E | Am",
        "titles": """Für Elise | 致爱丽丝 | 給愛麗絲 | Lettre à Élise | Per Elisa | Für Elise | Para Elisa |
            Für Elise | К Элизе | 엘리제를 위하여 | エリーゼのために | Für Elise | Para Elisa | من أجل إليز |
            Für Elise | Dla Elizy | Gửi Elise | เพื่อเอลีเซ""",
    },
    {
        "slug": "deck_the_halls", "id": 84, "lock": (3, 0), "bpm": [92, 100, 108], "bar": 8, "beat": 2,
        "style": "oom",
        "melody": """
            G4:3 F4:1 E4:2 D4:2 | C4:2 D4:2 E4:2 C4:2 | D4:1 E4:1 F4:1 D4:1 E4:3 D4:1 | C4:2 B3:2 C4:4 |
            G4:3 F4:1 E4:2 D4:2 | C4:2 D4:2 E4:2 C4:2 | D4:1 E4:1 F4:1 D4:1 E4:3 D4:1 | C4:2 B3:2 C4:4 |
            G4:3 F4:1 E4:2 D4:2 | C4:2 D4:2 E4:2 C4:2 | A4:1 A4:1 A4:1 A4:1 G4:3 F4:1 | E4:2 D4:2 C4:4""",
        "chords": """C:6,G7:2 | C | G7:4,C:4 | C:2,G7:2,C:4 | C:6,G7:2 | C | G7:4,C:4 | C:2,G7:2,C:4 |
            C:6,G7:2 | C | F,C | C:2,G7:2,C:4""",
        "titles": """Deck the Halls | 装饰大厅 | 裝飾大廳 | Décorons les salles | Decoriamo la sala |
            Schmückt die Hallen | Adornen los salones | Versier de zalen | Украсим залы | 홀을 장식하세 |
            ひいらぎかざろう | Díszítsük fel a termet | Enfeitemos os salões | زيّنوا القاعات | Pynt salen |
            Ozdabiajmy sale | Trang hoàng sảnh đường | ประดับห้องโถง""",
    },
    {
        "slug": "silent_night", "id": 63, "lock": (4, 0), "bpm": [72, 78, 84], "bar": 6, "beat": 2,
        "style": "arp",
        "melody": """
            G4:3 A4:1 G4:2 | E4:6 | G4:3 A4:1 G4:2 | E4:6 | D5:4 D5:2 | B4:6 | C5:4 C5:2 | G4:6 |
            A4:4 A4:2 | C5:3 B4:1 A4:2 | G4:3 A4:1 G4:2 | E4:6 | A4:4 A4:2 | C5:3 B4:1 A4:2 |
            G4:3 A4:1 G4:2 | E4:6 | D5:4 D5:2 | F5:3 D5:1 B4:2 | C5:6 | E5:6 | C5:3 G4:1 E4:2 |
            G4:3 F4:1 D4:2 | C4:6""",
        "chords": """C | C | C | C | G | G | C | C | F | F | C | C | F | F | C | C | G | G7 | C | C | C |
            G7 | C""",
        "titles": """Silent Night | 平安夜 | 平安夜 | Douce nuit | Astro del ciel | Stille Nacht | Noche de paz |
            Stille nacht | Тихая ночь | 고요한 밤 | きよしこの夜 | Csendes éj | Noite feliz | ليلة صامتة |
            Glade jul | Cicha noc | Đêm thánh vô cùng | ราตรีอันเงียบสงบ""",
    },
    {
        "slug": "we_wish_you", "id": 88, "lock": (4, 0), "bpm": [92, 98, 104, 110, 116], "bar": 6, "beat": 2,
        "style": "oom",
        "melody": """
            D4:2 |
            G4:2 G4:1 A4:1 G4:1 F#4:1 | E4:2 E4:2 E4:2 | A4:2 A4:1 B4:1 A4:1 G4:1 | F#4:2 D4:2 D4:2 |
            B4:2 B4:1 C5:1 B4:1 A4:1 | G4:2 E4:2 D4:1 D4:1 | E4:2 A4:2 F#4:2 | G4:6""",
        "chords": "D | G | C | A7 | D | B7 | Em | C:2,D7:4 | G",
        "titles": """We Wish You a Merry Christmas | 我们祝你圣诞快乐 | 我們祝你聖誕快樂 |
            Nous vous souhaitons un joyeux Noël | Ti auguriamo buon Natale | Wir wünschen euch frohe Weihnacht |
            Te deseamos feliz Navidad | We wensen u een vrolijk kerstfeest | Мы желаем вам счастливого Рождества |
            즐거운 성탄 보내세요 | おめでとうクリスマス | Boldog karácsonyt kívánunk | Desejamos-lhe um feliz Natal |
            نتمنى لكم عيد ميلاد مجيداً | Vi ønsker deg en god jul | Życzymy wesołych świąt |
            Chúc mừng Giáng sinh | ขอให้มีความสุขในวันคริสต์มาส""",
    },
]
