"""The packaged songs. Public-domain tunes only: traditional melodies and classical pieces.

Fields:
  slug              file name (slug + ".data"); the id is the slug's place in ORDER (write_songs.py
                    gives the unlock from the id)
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
        "slug": "twinkle_twinkle", "bpm": [60, 68, 76], "bar": 4, "beat": 1,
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
        "slug": "ode_to_joy", "bpm": [100, 112, 124], "bar": 8, "beat": 2,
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
        "slug": "mary_had_a_little_lamb", "bpm": [60, 66, 72, 78, 84, 90], "bar": 4, "beat": 1,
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
        "slug": "frere_jacques", "bpm": [60, 66, 72, 78, 84], "bar": 4, "beat": 1,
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
        "slug": "jingle_bells", "bpm": [100, 110, 120], "bar": 8, "beat": 2,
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
        "slug": "au_clair_de_la_lune", "bpm": [60, 68, 76], "bar": 4, "beat": 1,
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
        "slug": "yankee_doodle", "bpm": [70, 76, 82, 88, 94, 100], "bar": 4, "beat": 1,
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
        "slug": "london_bridge", "bpm": [96, 102, 108, 114, 120], "bar": 8, "beat": 2,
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
        "slug": "old_macdonald", "bpm": [66, 72, 78, 84, 90], "bar": 4, "beat": 1,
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
        "slug": "eine_kleine_nachtmusik", "bpm": [92, 98, 104, 110, 116, 122], "bar": 8,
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
        "slug": "minuet_in_g", "bpm": [60, 68, 76], "bar": 3, "beat": 1,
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
        "slug": "greensleeves", "bpm": [84, 92, 100], "bar": 6, "beat": 2,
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
        "slug": "canon_in_d", "bpm": [55, 62, 70], "bar": 4, "beat": 1,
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
        "slug": "mountain_king", "bpm": [60, 70, 80, 90, 100, 110], "bar": 4, "beat": 1,
        "style": "oom",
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
        "slug": "turkish_march", "bpm": [80, 86, 92, 98, 104, 110], "bar": 4, "beat": 1,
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
        "slug": "row_your_boat", "bpm": [84, 90, 96, 102, 108], "bar": 6, "beat": 3,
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
        "slug": "spring", "bpm": [60, 64, 68, 72, 76, 80], "bar": 4, "beat": 1,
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
        "slug": "auld_lang_syne", "bpm": [84, 90, 96, 102], "bar": 8, "beat": 2,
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
        "slug": "when_the_saints", "bpm": [72, 80, 88], "bar": None, "beat": 1,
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
        "slug": "oh_susanna", "bpm": [88, 94, 100, 106, 112, 118], "bar": 4, "beat": 2,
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
        "slug": "prelude_in_c", "bpm": [64, 72, 80], "bar": 8, "beat": 8,
        "style": "hold", "bars_per_period": 1,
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
        "slug": "fur_elise", "bpm": [120, 128, 136, 144], "bar": 6, "beat": 2,
        "style": "arp", "hot": 1,
        "melody": """
            E5 D#5 |
            E5 D#5 E5 B4 D5 C5 | A4:3 C4 E4 A4 | B4:3 E4 G#4 B4 | C5:3 E4 E5 D#5 |
            E5 D#5 E5 B4 D5 C5 | A4:3 C4 E4 A4 | B4:3 E4 C5 B4 | A4:3 B4 C5 D5 |
            E5:3 G4 F5 E5 | D5:3 F4 E5 D5 | C5:3 E4 D5 C5 | B4:3 E4 E5 D#5 |
            E5 D#5 E5 B4 D5 C5 | A4:3 C4 E4 A4 | B4:3 E4 G#4 B4 | C5:3 E4 E5 D#5 |
            E5 D#5 E5 B4 D5 C5 | A4:3 C4 E4 A4 | B4:3 E4 C5 B4 | A4:6""",
        "chords": "N | N | Am | E | Am | N | Am | E | Am | C | G | Am | E | N | Am | E | Am | N | Am | E | Am",
        "titles": """Für Elise | 致爱丽丝 | 給愛麗絲 | Lettre à Élise | Per Elisa | Für Elise | Para Elisa |
            Für Elise | К Элизе | 엘리제를 위하여 | エリーゼのために | Für Elise | Para Elisa | من أجل إليز |
            Für Elise | Dla Elizy | Gửi Elise | เพื่อเอลีเซ""",
    },
    {
        "slug": "deck_the_halls", "bpm": [92, 100, 108], "bar": 8, "beat": 2,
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
        "slug": "silent_night", "bpm": [72, 78, 84], "bar": 6, "beat": 2,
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
        "slug": "we_wish_you", "bpm": [92, 98, 104, 110, 116], "bar": 6, "beat": 2,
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
    {
        "slug": "brahms_lullaby", "bpm": [84, 92, 100], "bar": 6, "beat": 2, "style": "arp",
        "melody": """
            E4 E4 |
            G4:3 E4 E4:2 | G4:4 E4 G4 | C5:2 B4:3 A4 | A4:2 G4:2 D4 E4 |
            F4:2 D4:2 D4 E4 | F4:4 D4 F4 | B4 A4 G4:2 B4:2 | C5:4 C4 C4 |
            C5:4 A4 F4 | G4:4 E4 C4 | F4:2 G4:2 A4:2 | G4:4 C4 C4 |
            C5:4 A4 F4 | G4:4 E4 C4 | F4:2 E4:2 D4:2 | C4:6""",
        "chords": "C | C | C | G7 | G7 | G7 | G7 | G7 | C | F | C | F,G7 | C | F | C | G7 | C",
        "titles": """Brahms' Lullaby | 勃拉姆斯摇篮曲 | 布拉姆斯搖籃曲 | Berceuse de Brahms | Ninna nanna di Brahms |
            Guten Abend, gut' Nacht | Canción de cuna de Brahms | Wiegenlied van Brahms | Колыбельная Брамса |
            브람스의 자장가 | ブラームスの子守歌 | Brahms: Bölcsődal | Canção de ninar de Brahms |
            تهويدة برامز | Brahms' vuggevise | Kołysanka Brahmsa | Khúc hát ru của Brahms | เพลงกล่อมเด็กของบราห์มส์""",
    },
    {
        "slug": "amazing_grace", "bpm": [84, 92, 100], "bar": 6, "beat": 2, "style": "arp",
        "melody": """
            D4:2 |
            G4:4 B4 G4 | B4:4 A4:2 | G4:4 E4:2 | D4:4 D4:2 | G4:4 B4 G4 | B4:4 A4:2 | D5:6 | D5:4 B4:2 |
            D5:4 B4 G4 | B4:4 A4:2 | G4:4 E4:2 | D4:4 D4:2 | G4:4 B4 G4 | B4:4 A4:2 | G4:6""",
        "chords": "D | G | G | C | G | G | D | D | G | G | G | C | G | G | D7 | G",
        "titles": """Amazing Grace | 奇异恩典 | 奇異恩典 | Grâce infinie | Grazia infinita | O Gnade Gottes, wunderbar |
            Sublime gracia | Wonderlijke genade | О благодать | 놀라운 은혜 | アメイジング・グレイス |
            Csodálatos kegyelem | Graça maravilhosa | النعمة المدهشة | Å nåde stor | Cudowna łaska |
            Ân điển diệu kỳ | พระคุณอันน่าอัศจรรย์""",
    },
    {
        "slug": "clementine", "bpm": [92, 100, 108, 116], "bar": 6, "beat": 2, "style": "oom",
        "melody": """
            C4 C4 |
            C4:3 G3 E4 E4 | E4:3 C4 C4 E4 | G4:3 G4 F4 E4 | D4:4 D4 E4 |
            F4:3 F4 E4 D4 | E4:3 C4 C4 E4 | D4:3 G3 B3 D4 | C4:6""",
        "chords": "C | C | C | C | G7 | G7 | C | G7 | C",
        "titles": """Oh My Darling, Clementine | 克莱门汀 | 克萊門汀 | Clémentine, ma chérie | Oh mia cara Clementina |
            Oh, mein Schatz, Clementine | Oh, mi querida Clementina | Oh, mijn liefste Clementine |
            О, моя Клементина | 클레멘타인 | いとしのクレメンタイン | Ó, drága Klementina | Oh, minha querida Clementina |
            كليمنتين يا حبيبتي | Å, min kjære Clementine | Moja droga Klementyno | Clementine yêu dấu |
            โอ้ เคลเมนไทน์ที่รัก""",
    },
    {
        "slug": "camptown_races", "bpm": [100, 110, 120, 130], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            G4 G4 E4 G4 | A4 G4 E4:2 | E4 D4:3 | E4 D4:3 | G4 G4 E4 G4 | A4 G4 E4:2 | D4:2 E4 D4 | C4:4 |
            C4 C4 E4 G4 | C5:4 | A4 A4 C5 A4 | G4:4 | G4 G4 E4 E4 | G4 G4 E4:2 | D4:2 E4 D4 | C4:4""",
        "chords": "C | C | G7 | C | C | C | G7 | C | C | F | F | C | C | C | G7 | C",
        "titles": """Camptown Races | 康城赛马 | 康城賽馬 | Les courses de Camptown | Le corse di Camptown |
            Das Rennen von Camptown | Las carreras de Camptown | De races van Camptown | Скачки в Кэмптауне |
            캠프타운 경마 | ケンタッキーの競馬 | A camptowni lóverseny | As corridas de Camptown |
            سباقات كامبتاون | Veddeløpet i Camptown | Wyścigi w Camptown | Cuộc đua ở Camptown |
            การแข่งม้าที่แคมป์ทาวน์""",
    },
    {
        "slug": "this_old_man", "bpm": [100, 110, 120, 130], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            G4 E4 G4:2 | G4 E4 G4:2 | A4 G4 F4 E4 | D4 E4 F4:2 |
            E4 F4 G4 C4:.5 C4:.5 | C4:.5 C4:.5 C4 D4:.5 E4:.5 F4:.5 G4:.5 | G4 D4:.5 D4:.5 F4:.5 E4:.5 D4 | C4:4""",
        "chords": "C | C | F | G | C | C,F | G7 | C",
        "titles": """This Old Man | 这个老人 | 這個老人 | Ce vieil homme | Questo vecchietto | Dieser alte Mann |
            Este viejito | Deze oude man | Этот старичок | 이 할아버지 | このおじいさん | Ez az öregember |
            Este velhinho | هذا الرجل العجوز | Denne gamle mannen | Ten staruszek | Ông lão này | คุณตาคนนี้""",
    },
    {
        "slug": "pop_goes_the_weasel", "bpm": [100, 110, 120, 130], "bar": 6, "beat": 3, "style": "oom",
        "melody": """
            C4:2 C4 D4:2 D4 | E4 G4 E4 C4:3 | C4:2 C4 D4:2 D4 | E4:3 C4:3 |
            C4:2 C4 D4:2 D4 | E4 G4 E4 C4:3 | A4:3 D4:2 F4 | E4:3 C4:3""",
        "chords": "C | C | G | C | C | C | F,G | C",
        "titles": """Pop Goes the Weasel | 黄鼠狼跳出来 | 黃鼠狼跳出來 | Pop ! fait la belette | Pop! fa la donnola |
            Pop! macht das Wiesel | ¡Pop! hace la comadreja | Pop, zegt de wezel | Хлоп! — и выскочил хорёк |
            팝! 족제비가 튀어나와 | ポップ！イタチがとびだした | Pukk, ugrik a menyét | Pop! Faz a doninha |
            بوب! يقفز ابن عرس | Pop! sier røyskatten | Hop! Wyskoczyła łasica | Bụp! Chồn nhảy ra |
            ป๊อป! วีเซิลกระโดดออกมา""",
    },
    {
        "slug": "itsy_bitsy_spider", "bpm": [96, 104, 112], "bar": 6, "beat": 3, "style": "oom",
        "melody": """
            G3:1 |
            C4:2 C4 C4:2 D4 | E4:2 E4 E4:2 D4 | C4 D4 E4 C4:3 | r:3 E4:3 | E4:2 F4 G4:3 | r:3 G4:3 |
            F4:2 E4 F4:2 G4 | E4:3 r:2 C4 | C4:2 D4 E4:3 | r:3 E4:3 | D4:2 C4 D4:2 E4 | C4:3 r:2 G3 |
            C4:2 C4 C4:2 D4 | E4:2 E4 E4:2 D4 | C4 D4 E4 C4:3 | r:3""",
        "chords": "G | C | C | G7,C | C | C | C | F,G | C | C | C | G7 | C | C | C | G7,C | C",
        "titles": """The Itsy Bitsy Spider | 小蜘蛛 | 小蜘蛛 | L'araignée Gipsy | Il ragnetto | Die kleine Spinne |
            La araña pequeñita | Het kleine spinnetje | Паучок | 작은 거미 | ちいさなくも | A kis pók |
            A dona aranha | العنكبوت الصغير | Den lille edderkoppen | Mały pajączek | Chú nhện nhỏ |
            แมงมุมตัวน้อย""",
    },
    {
        "slug": "skip_to_my_lou", "bpm": [100, 110, 120, 130], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            E4:2 C4:2 | E4 E4 G4:2 | D4:2 B3:2 | D4 D4 F4:2 | E4:2 C4:2 | E4 E4 G4:2 | D4 E4 F4 D4 | C4:2 C4:2 |
            E4 E4 C4 C4 | E4 E4 G4:2 | D4 D4 B3 B3 | D4 D4 F4:2 | E4 E4 C4 C4 | E4 E4 G4:2 | D4 E4 F4 D4 | C4:4""",
        "chords": "C | C | G7 | G7 | C | C | G7 | C | C | C | G7 | G7 | C | C | G7 | C",
        "titles": """Skip to My Lou | 跳到我身边 | 跳到我身邊 | Saute vers ma Lou | Salta da me, Lou | Hüpf zu meiner Lou |
            Salta hacia mi Lou | Huppel naar mijn Lou | Скачи ко мне, Лу | 루에게 깡충깡충 | スキップ・トゥ・マイ・ルー |
            Szökkenj Louhoz | Salta até minha Lou | اقفز إلى لو | Hopp til min Lou | Skacz do mojej Lou |
            Nhảy đến bên Lou | กระโดดไปหาลู""",
    },
    {
        "slug": "coming_round_the_mountain", "bpm": [100, 110, 120, 130], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            G3 A3 |
            C4:2 C4:2 C4 A3 G3 E3 | G3:2 C4:6 | C4:2 D4 D4 E4:2 D4 C4 | D4:6 G3 A3 |
            D4:2 D4:2 D4 F4 E4 D4 | E4:2 C4:6 | G4:2 G4:2 G4 E4 D4 C4 | C4:6 E4 F4 |
            G4:2 G4:2 G4 E4 D4 C4 | A4:2 A4:6 | F4:2 F4:2 E4 D4 C4 D4 | C4:8""",
        "chords": "C | C | C | C | G7 | G7 | C | C | F | F | C | G7 | C",
        "titles": """She'll Be Coming Round the Mountain | 她绕过山来 | 她繞過山來 | Elle descendra de la montagne |
            Lei verrà giù dalla montagna | Sie kommt um den Berg herum | Ella vendrá por la montaña |
            Ze komt over de berg | Она придёт из-за горы | 그녀가 산을 돌아올 거예요 | 山から来るよ |
            Jön majd a hegyen át | Ela vem contornando a montanha | ستأتي من حول الجبل | Hun kommer rundt fjellet |
            Ona przyjdzie zza góry | Cô ấy sẽ vượt núi đến | เธอจะมาอ้อมภูเขา""",
    },
    {
        "slug": "michael_row", "bpm": [84, 92, 100], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            C4:2 E4:2 G4:6 E4:2 | G4:2 A4:2 G4:8 | E4:2 G4:2 A4:6 G4:2 | E4:2 G4:2 G4:1 F4:1 E4:4 D4:2 |
            C4:2 D4:2 E4:6 D4:2 | C4:2 D4:2 D4:2 C4:6""",
        "chords": "C:8,C:4 | C:4,C:8 | F:8,C:4 | C:8,G7:4 | C:8,Am:4 | G7:6,C:6",
        "bar": 12, "bars_per_period": 1,
        "titles": """Michael, Row the Boat Ashore | 迈克尔划船靠岸 | 麥可划船靠岸 | Michel, rame vers le rivage |
            Michele, rema a riva | Michael, rudre das Boot an Land | Miguel, rema hacia la orilla |
            Michael, roei de boot aan land | Майкл, греби к берегу | 마이클, 노를 저어라 | 漕げよマイケル |
            Mihály, evezz a partra | Miguel, rema até a margem | مايكل، جدّف بالقارب إلى الشاطئ |
            Michael, ro båten i land | Michale, wiosłuj do brzegu | Michael, chèo thuyền vào bờ | ไมเคิล พายเรือเข้าฝั่ง""",
    },
    {
        "slug": "kumbaya", "bpm": [72, 80, 88], "bar": 6, "beat": 3, "style": "arp",
        "melody": """
            C4:2 E4:2 |
            G4:3 G4:3 | G4:4 A4 A4 | G4:6 | r:2 C4:2 E4:2 | G4:3 G4:3 | G4:4 F4 F4 | E4:6 | r:2 C4:2 E4:2 |
            G4:3 G4:3 | G4:4 A4 A4 | G4:6 | F4:4 F4:2 | E4:3 C4:3 | D4:3 D4:3 | C4:6""",
        "chords": "C | C | F | C | C | C | Dm | G | G | C | F | C | F | C | G7 | C",
        "titles": """Kumbaya | 主啊，到这里来 | 主啊，到這裡來 | Kumbaya | Kumbaya | Kumbaya | Kumbayá | Kumbaya |
            Кумбая | 쿰바야 | クンバヤ | Kumbaja | Kumbaya | كومبايا | Kumbaya | Kumbaja | Kumbaya | คัมบายา""",
    },
    {
        "slug": "swing_low", "bpm": [72, 80, 88], "bar": 8, "beat": 2, "style": "arp",
        "melody": """
            E4:3 C4:1 E4:4 | r:2 E4 C4 D4:1 C4:1 A3:2 | G3:6 G3:2 | C4:2 E4:2 G4:2 G4:2 | G4:6 E4:2 |
            E4:3 C4:1 E4:4 | r:2 E4 C4 D4:1 C4:1 A3:2 | G3:6 G3:2 | C4:2 E4:2 D4:2 D4:2 | C4:8""",
        "chords": "C | C,Am | C | C | G7 | C | C,Am | C | G7 | C",
        "bars_per_period": 1,
        "titles": """Swing Low, Sweet Chariot | 轻摇，可爱的马车 | 輕搖，可愛的馬車 | Balance-toi, doux chariot |
            Scendi, dolce carro | Schwing tief, süßer Wagen | Baja, dulce carroza | Zwaai laag, lieve wagen |
            Спустись пониже, колесница | 낮게 흔들려라, 정다운 마차 | 静かに揺れよ、幌馬車 |
            Ereszkedj, édes szekér | Desce, doce carruagem | انزلي يا عربتي الحلوة | Sving lavt, søte vogn |
            Zniż się, słodki rydwanie | Xe ngựa ơi, hãy hạ thấp | ชักรถลงต่ำ รถม้าแสนหวาน""",
    },
    {
        "slug": "scarborough_fair", "bpm": [92, 100, 108], "bar": 6, "beat": 3, "style": "arp",
        "melody": """
            D4:4 D4:2 | A4:4 A4:2 | E4:3 F4 E4:2 | D4:6 | r:2 A4:2 C5:2 | D5:4 C5:2 | A4:2 B4:2 G4:2 | A4:6 |
            r:2 D5:4 | D5:4 D5:2 | C5:4 A4:2 | A4:2 G4:2 F4:2 | E4:2 C4:4 | D4:4 A4:2 | G4:4 F4:2 | E4:2 D4:2 C4:2 | D4:6""",
        "chords": "Dm | Dm | Dm | Dm | F | C | Am,G | Am | Dm | Dm | F | F | C | Dm | C | Am | Dm",
        "titles": """Scarborough Fair | 斯卡堡集市 | 史卡博羅市集 | La foire de Scarborough | La fiera di Scarborough |
            Der Markt von Scarborough | La feria de Scarborough | De markt van Scarborough | Ярмарка в Скарборо |
            스카버러의 시장 | スカボロー・フェア | A scarborough-i vásár | A feira de Scarborough | سوق سكاربورو |
            Markedet i Scarborough | Jarmark w Scarborough | Hội chợ Scarborough | ตลาดนัดสการ์เบอเรอ""",
    },
    {
        "slug": "drunken_sailor", "bpm": [100, 110, 120, 130], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            A4:2 A4 A4 A4:2 A4 A4 | A4:2 D4:2 F4:2 A4:2 | G4:2 G4 G4 G4:2 G4 G4 | G4:2 C4:2 E4:2 G4:2 |
            A4:2 A4 A4 A4:2 A4 A4 | A4:2 B4:2 C5:2 D5:2 | C5:2 A4:2 G4:2 E4:2 | D4:4 D4:4 |
            A4:6 A4:2 | A4:2 D4:2 F4:2 A4:2 | G4:6 G4:2 | G4:2 C4:2 E4:2 G4:2 |
            A4:6 A4:2 | A4:2 B4:2 C5:2 D5:2 | C5:2 A4:2 G4:2 E4:2 | D4:4 D4:4""",
        "chords": "Dm | Dm | C | C | Dm | Dm | C | Dm | Dm | Dm | C | C | Dm | Dm | C | Dm",
        "titles": """The Drunken Sailor | 醉酒的水手 | 醉酒的水手 | Le marin ivre | Il marinaio ubriaco |
            Der betrunkene Seemann | El marinero borracho | De dronken zeeman | Пьяный матрос | 술 취한 선원 |
            酔いどれ水夫 | A részeg matróz | O marinheiro bêbado | البحّار الثمل | Den fulle sjømannen |
            Pijany marynarz | Anh thủy thủ say | กะลาสีขี้เมา""",
    },
    {
        "slug": "my_bonnie", "bpm": [96, 104, 112], "bar": 6, "beat": 3, "style": "oom",
        "melody": """
            G4:2 |
            E5:3 D5:1 C5:2 | D5:2 C5:2 A4:2 | G4:2 E4:4 | r:4 G4:2 | E5:3 D5:1 C5:2 | C5:2 B4:2 C5:2 | D5:6 | r:2 G4:4 |
            E5:3 D5:1 C5:2 | D5:2 C5:2 A4:2 | G4:2 E4:4 | r:4 E4:2 | F4:2 A4:2 D5:2 | C5:2 B4:2 A4:2 | B4:2 C5:4""",
        "chords": "G | C | F | C | C | C | D7 | G | G | C | F | C | C | F | G7 | C",
        "titles": """My Bonnie Lies over the Ocean | 我的邦妮在大海的那边 | 我的邦妮在大海的那邊 | Ma Bonnie est au-delà de l'océan |
            La mia Bonnie è al di là dell'oceano | Mein Liebchen ist über dem Meere | Mi Bonnie está al otro lado del mar |
            Mijn Bonnie is over de oceaan | Моя Бонни за океаном | 내 사랑 보니는 바다 건너에 | マイ・ボニー |
            Bonnie-m az óceánon túl | Minha Bonnie está além do oceano | حبيبتي بوني وراء المحيط |
            Min Bonnie er over havet | Moja Bonnie jest za oceanem | Bonnie của tôi ở bên kia đại dương |
            บอนนี่ของฉันอยู่โพ้นมหาสมุทร""",
    },
    {
        "slug": "o_tannenbaum", "bpm": [76, 84, 92], "bar": 12, "beat": 4, "style": "oom",
        "melody": """
            G3:4 |
            C4:3 C4:1 C4:4 D4:4 | E4:3 E4:1 E4:6 E4:2 | D4:2 E4:2 F4:4 B3:4 | D4:4 C4:4 G4:4 |
            G4:2 E4:2 A4:6 G4:2 | G4:2 F4:2 F4:6 F4:2 | F4:2 D4:2 G4:6 F4:2 | F4:2 E4:2 E4:4 G3:4 |
            C4:3 C4:1 C4:4 D4:4 | E4:3 E4:1 E4:6 E4:2 | D4:2 E4:2 F4:4 B3:4 | C4:8""",
        "chords": "G | C | C | G7 | C | C | F | G7 | C | C | C | G7 | C",
        "titles": """O Christmas Tree | 圣诞树 | 聖誕樹 | Mon beau sapin | O albero di Natale | O Tannenbaum |
            Oh, árbol de Navidad | O dennenboom | О ёлочка | 오 크리스마스 트리 | もみの木 | Ó, szép fenyő |
            Ó pinheirinho | يا شجرة الميلاد | O juletre | O choinko | Ôi cây thông | ต้นคริสต์มาส""",
    },
    {
        "slug": "joy_to_the_world", "bpm": [92, 100, 108], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            C5:4 B4:3 A4:1 | G4:6 F4:2 | E4:4 D4:4 | C4:6 G4:2 | A4:6 A4:2 | B4:6 B4:2 | C5:6 C5:2 |
            C5:2 B4:2 A4:2 G4:2 | G4:3 F4:1 E4:2 C5:2 | C5:2 B4:2 A4:2 G4:2 | G4:3 F4:1 E4:2 E4:2 |
            E4:2 E4:2 E4:2 E4:1 F4:1 | G4:6 F4:1 E4:1 | D4:2 D4:2 D4:2 D4:1 E4:1 | F4:6 E4:1 D4:1 |
            C4:2 C5:4 A4:2 | G4:3 F4:1 E4:2 F4:2 | E4:4 D4:4 | C4:8""",
        "chords": """C | C,G | C,G | C | F | G | C | C | C | C | C | C | C | G | G7 | C,F | C,G | C,G | C""",
        "bar": None,
        "titles": """Joy to the World | 普世欢腾 | 普世歡騰 | Joie dans le monde | Gioia al mondo | Freue dich, Welt |
            Al mundo paz | Verheugd, o wereld | Радуйся, мир | 기쁘다 구주 오셨네 | もろびとこぞりて |
            Örvendj, világ | Alegria para o mundo | فرح للعالم | Fryd deg, du verden | Radość dla świata |
            Niềm vui cho thế giới | ความยินดีแด่โลก""",
    },
    {
        "slug": "o_come_all_ye_faithful", "bpm": [84, 92, 100], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            G4:2 |
            G4:4 D4:2 G4:2 | A4:4 D4:4 | B4:2 A4:2 B4:2 C5:2 | B4:4 A4:2 G4:2 |
            G4:4 F#4:2 E4:2 | F#4:2 G4:2 A4:2 B4:2 | F#4:4 E4:3 D4:1 | D4:8 |
            D5:4 C5:2 B4:2 | C5:4 B4:4 | A4:2 B4:2 G4:2 A4:2 | F#4:3 E4:1 D4:2 G4:2 |
            G4:2 F#4:2 G4:2 A4:2 | G4:4 D4:2 B4:2 | B4:2 A4:2 B4:2 C5:2 | B4:4 A4:2 B4:2 |
            C5:2 B4:2 A4:2 G4:2 | F#4:4 G4:2 C5:2 | B4:4 A4:3 G4:1 | G4:8""",
        "chords": """G | G,D | D | G,C | G,D | C,D | D | D,A7 | D | G | C,G | D,G | D | G,D | G | G,D | G,D |
            C,G | D,G | D7 | G""",
        "titles": """O Come, All Ye Faithful | 齐来崇拜 | 齊來崇拜 | Peuple fidèle | Venite fedeli |
            Herbei, o ihr Gläub'gen | Venid, fieles todos | Komt allen tezamen | Придите, верные |
            참 반가운 신도여 | 神の御子は今宵しも | Ó, jöjjetek hívek | Vinde, fiéis | تعالوا يا مؤمنين |
            Kom, alle troende | Pójdźmy wszyscy do stajenki | Hỡi những tín hữu trung thành | มาเถิดผู้ศรัทธาทั้งหลาย""",
    },
    {
        "slug": "hark_the_herald", "bpm": [92, 100, 108], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            D4:2 G4:2 G4:3 F#4:1 | G4:2 B4:2 B4:2 A4:2 | D5:2 D5:2 D5:3 C5:1 | B4:2 A4:2 B4:4 |
            D4:2 G4:2 G4:3 F#4:1 | G4:2 B4:2 B4:2 A4:2 | D5:2 A4:2 A4:3 F#4:1 | F#4:2 E4:2 D4:4 |
            D5:2 D5:2 D5:2 G4:2 | C5:2 B4:2 B4:2 A4:2 | D5:2 D5:2 D5:2 G4:2 | C5:2 B4:2 B4:2 A4:2 |
            E5:2 E5:2 E5:2 D5:2 | C5:2 B4:2 C5:4 | A4:2 B4:1 C5:1 D5:3 G4:1 | G4:2 A4:2 B4:4""",
        "chords": "G | G,D | G | D,G | G | G,D | D | A7,D | G | C,D | G | C,D | C | G,C | D | G,D7",
        "titles": """Hark! The Herald Angels Sing | 听啊，天使高声唱 | 聽啊，天使高聲唱 | Écoutez le chant des anges |
            Ascoltate gli angeli | Hört, die Engelchöre singen | Oíd un son en alta esfera | Hoor, de engelen zingen |
            Чу! Ангелы поют | 천사 찬송하기를 | 天には栄え | Halld, az angyalok énekelnek |
            Ouvi os anjos cantando | اسمعوا الملائكة ينشدون | Hør, englene synger | Słuchaj, aniołowie śpiewają |
            Hãy nghe thiên thần hát | ฟังเถิด เหล่าทูตสวรรค์ขับร้อง""",
    },
    {
        "slug": "good_king_wenceslas", "bpm": [92, 100, 108], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            G4:2 G4:2 G4:2 A4:2 | G4:2 G4:2 D4:4 | E4:2 D4:2 E4:2 F#4:2 | G4:4 G4:4 |
            G4:2 G4:2 G4:2 A4:2 | G4:2 G4:2 D4:4 | E4:2 D4:2 E4:2 F#4:2 | G4:4 G4:4 |
            D5:2 C5:2 B4:2 A4:2 | B4:2 A4:2 G4:4 | E4:2 D4:2 E4:2 F#4:2 | G4:4 G4:4 |
            D4:2 D4:2 E4:2 F#4:2 | G4:2 G4:2 A4:4 | D5:2 C5:2 B4:2 A4:2 | G4:4 C5:4 | G4:8""",
        "chords": "G | G,D | C,D | G | G | G,D | C,D | G | G | G | C,D | G | D | G,D | G,D | C | G",
        "titles": """Good King Wenceslas | 好国王温塞斯拉斯 | 好國王溫塞斯拉斯 | Le bon roi Venceslas | Il buon re Venceslao |
            Der gute König Wenzel | El buen rey Wenceslao | Goede koning Wenceslas | Добрый король Вацлав |
            선한 왕 벤체슬라스 | ウェンセスラスはよい王様 | Vencel, a jó király | O bom rei Venceslau |
            الملك الطيب فنسلاس | Gode kong Wenceslas | Dobry król Wacław | Vua Wenceslas nhân hậu | กษัตริย์เวนเซสลาสผู้ใจดี""",
    },
    {
        "slug": "god_rest_ye", "bpm": [96, 104, 112], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            A4:2 |
            A4:2 E5:2 E5:2 D5:2 | C5:2 B4:2 A4:2 G4:2 | A4:2 B4:2 C5:2 D5:2 | E5:6 A4:2 |
            A4:2 E5:2 E5:2 D5:2 | C5:2 B4:2 A4:2 G4:2 | A4:2 B4:2 C5:2 D5:2 | E5:6 E5:2 |
            F5:2 D5:2 E5:2 F5:2 | G5:2 A5:2 E5:2 D5:2 | C5:2 A4:2 B4:2 C5:2 | D5:4 C5:2 D5:2 |
            E5:4 F5:2 E5:2 | E5:2 D5:2 C5:2 B4:2 | A4:4 C5:2 B4:1 A4:1 | G4:4 C5:2 D5:2 |
            E5:2 F5:2 E5:2 D5:2 | C5:2 B4:2 A4:4""",
        "chords": """Am | Am | Am,E | Am,G | C,E | Am | Am,E | Am,G | C,E | Dm | C,Em | Am,G | G | C | C,G |
            Am | C | Am,E | Am""",
        "titles": """God Rest Ye Merry, Gentlemen | 上主赐你们安息 | 上主賜你們安息 | Dieu vous garde, joyeux messieurs |
            Dio vi dia pace, lieti signori | Gott schenk euch Ruh, ihr fröhlichen Herrn | Dios os dé descanso, alegres caballeros |
            God geve u rust, vrolijke heren | Господь, храни вас, господа | 기뻐하라 신사들이여 | 世の人忘るな |
            Isten adjon nyugodalmat, vidám urak | Deus vos dê descanso, alegres senhores | ليرحكم الله أيها السادة المبتهجون |
            Gud gi dere fred, glade herrer | Bóg niech was strzeże, weseli panowie | Chúa ban an lành, hỡi quý ông vui vẻ |
            ขอพระเจ้าประทานความสุข สุภาพบุรุษทั้งหลาย""",
    },
    {
        "slug": "away_in_a_manger", "bpm": [84, 92, 100], "bar": 6, "beat": 2, "style": "arp",
        "melody": """
            C4:2 |
            F4:2 F4:2 G4 A4 | F4:2 F4:2 A4 Bb4 | C5:2 D5:2 Bb4:2 | A4:4 F4 G4 |
            A4:2 A4:2 G4 F4 | G4:2 D4:2 E4 F4 | E4:2 D4:2 C#4 D4 | C4:4 C4:2 |
            F4:2 F4:2 G4 A4 | F4:2 F4:2 A4 Bb4 | C5:2 D5:2 Bb4:2 | A4:4 F4 G4 |
            A4:2 A4:2 G4 F4 | G4:2 D4:2 E4 G4 | F4:2 A4:2 G4:2 | F4:6""",
        "chords": "C | F | F | Bb | F | F | C | C,A7 | C | F | F | Bb | F | F | C | C7 | F",
        "titles": """Away in a Manger | 马槽圣婴 | 馬槽聖嬰 | Là-bas dans la crèche | Lontano in una mangiatoia |
            Dort in einer Krippe | Allá en el pesebre | Daar in een kribbe | В яслях | 그 어린 주 예수 |
            まぶねの中で | Ott a jászolban | Num berço de palha | بعيداً في مذود | Der i en krybbe |
            Tam w żłobie | Trong máng cỏ | ในรางหญ้า""",
    },
    {
        "slug": "the_first_noel", "bpm": [96, 104, 112], "bar": 6, "beat": 2, "style": "oom",
        "melody": """
            E4 D4 |
            C4:3 D4 E4 F4 | G4:4 A4 B4 | C5:2 B4:2 A4:2 | G4:4 A4 B4 | C5:2 B4:2 A4:2 | G4:2 A4:2 B4:2 |
            C5:2 G4:2 F4:2 | E4:4 E4 D4 | C4:3 D4 E4 F4 | G4:4 C5 B4 | A4:4 A4:2 | G4:6 |
            C5:2 B4:2 A4:2 | G4:2 A4:2 B4:2 | C5:2 G4:2 F4:2 | E4:4 E4 D4 |
            C4:3 D4 E4 F4 | G4:4 C5 B4 | A4:4 A4:2 | G4:6 | G4:4 A4 B4 | C5:2 B4:2 A4:2 | G4:2 A4:2 B4:2 |
            C5:2 G4:2 F4:2 | E4:6""",
        "chords": """C | C | C | F,C | C | F,C | C,G | C,F | C,G | C | C | F | C | F,C | C,G | C,F | C,G |
            C | F | G | G | C | F,C | C,G | C,F | C""",
        "titles": """The First Noel | 第一个圣诞节 | 第一個聖誕節 | Le premier Noël | Il primo Natale | Das erste Noël |
            La primera Navidad | De eerste kerst | Первое Рождество | 그 맑고 환한 밤중에 | 牧人ひつじを |
            Az első karácsony | O primeiro Natal | الميلاد الأول | Den første jul | Pierwsze Boże Narodzenie |
            Giáng sinh đầu tiên | คริสต์มาสแรก""",
    },
    {
        "slug": "jolly_old_st_nicholas", "bpm": [84, 92, 100], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            E4:2 E4:2 E4:2 E4:2 | D4:2 D4:2 D4:4 | C4:2 C4:2 C4:2 C4:2 | E4:8 |
            A3:2 A3:2 A3:2 A3:2 | G3:2 G3:2 G3:4 | B3:2 B3:2 B3:2 B3:2 | C4:8 |
            E4:2 E4:2 E4:2 E4:2 | D4:2 D4:2 D4:4 | C4:2 C4:2 C4:2 C4:2 | E4:8 |
            A3:2 A3:2 A3:2 A3:2 | G3:2 G3:2 G3:2 F#3:2 | G3:2 A3:2 B3:2 C4:2 | D4:8""",
        "chords": "C | G | C | C | F | C | G7 | C | C | G | C | C | F | C | D7 | G",
        "titles": """Jolly Old Saint Nicholas | 快乐的圣尼古拉斯 | 快樂的聖尼古拉斯 | Joyeux vieux saint Nicolas |
            Allegro vecchio San Nicola | Lieber alter Nikolaus | Alegre viejo San Nicolás | Vrolijke oude Sint-Nicolaas |
            Весёлый старый Николай | 즐거운 성 니콜라스 | 陽気なサンタさん | Vidám öreg Szent Miklós |
            Alegre velho São Nicolau | القديس نيكولاس العجوز المرح | Glade gamle Sankt Nikolas |
            Wesoły stary święty Mikołaj | Ông già Noel vui tính | นักบุญนิโคลัสผู้ร่าเริง""",
    },
    {
        "slug": "up_on_the_housetop", "bpm": [96, 104, 112], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            G4:2 G4:2 A4:2 G4:2 | E4:2 C4:2 E4:2 G4:2 | A4:2 A4:2 G4:2 E4:2 | D4:8 |
            G4:2 G4:2 A4:2 G4:2 | E4:2 C4:2 E4:2 G4:2 | A4:2 G4:2 F4:2 D4:2 | C4:8 |
            F4:2 F4:2 A4:4 | C4:2 C4:2 E4:4 | G4:2 G4:2 E4:2 C4:2 | D4:8 |
            G4:2 G4:2 A4:2 G4:2 | E4:2 C4:2 E4:2 G4:2 | A4:2 G4:2 F4:2 D4:2 | C4:8""",
        "chords": "C | C | F,C | G | C | C | F,G7 | C | F | C | C | G | C | C | F,G7 | C",
        "titles": """Up on the Housetop | 屋顶上 | 屋頂上 | Sur le toit de la maison | Su sul tetto | Oben auf dem Dach |
            Arriba en el tejado | Boven op het dak | На крыше дома | 지붕 위에서 | 屋根の上で | Fenn a háztetőn |
            Lá em cima do telhado | فوق سطح البيت | Oppe på taket | Na dachu domu | Trên mái nhà | บนหลังคาบ้าน""",
    },
    {
        "slug": "sakura", "bpm": [72, 80, 88], "bar": 8, "beat": 4, "style": "hold",
        "melody": """
            A4:2 A4:2 B4:4 | A4:2 A4:2 B4:4 | A4:2 B4:2 C5:2 B4:2 | A4:2 B4:1 A4:1 F4:4 |
            E4:2 C4:2 E4:2 F4:2 | E4:2 E4:1 C4:1 B3:4 | A4:2 B4:2 C5:2 B4:2 | A4:2 B4:1 A4:1 F4:4 |
            E4:2 C4:2 E4:2 F4:2 | E4:2 E4:1 C4:1 B3:4 | A4:2 A4:2 B4:4 | A4:2 A4:2 B4:4 |
            E4:2 F4:2 B4:1 A4:1 F4:2 | E4:8""",
        "chords": "Am | Am | Am | Dm | Am | E | Am | Dm | Am | E | Am | Am | Dm,E | Am",
        "titles": """Sakura Sakura | 樱花 | 櫻花 | Sakura, fleurs de cerisier | Sakura, fiori di ciliegio | Kirschblüten |
            Sakura, flores de cerezo | Sakura, kersenbloesem | Сакура | 벚꽃 | さくらさくら | Cseresznyevirág |
            Sakura, flores de cerejeira | أزهار الكرز | Kirsebærblomster | Kwiat wiśni | Hoa anh đào | ซากุระ""",
    },
    {
        "slug": "arirang", "bpm": [92, 100, 108], "bar": 6, "beat": 3, "style": "arp",
        "melody": """
            G4:3 A4:1 G4:2 | C5:3 D5:1 C5:2 | D5:2 E5:1 D5:1 C5:1 A4:1 | G4:3 A4:1 G4:1 A4:1 |
            C5:3 D5:1 C5:1 D5:1 | E5:2 D5:1 C5:1 A4:1 G4:1 | A4:2 C5:1 A4:1 G4:1 E4:1 | G4:6 |
            E5:4 E5:2 | E5:2 D5:1 C5:1 D5:2 | D5:2 C5:1 A4:1 G4:1 A4:1 | C5:3 A4:1 G4:2 |
            C5:3 D5:1 C5:1 D5:1 | E5:2 D5:1 C5:1 A4:1 G4:1 | A4:2 C5:1 A4:1 G4:1 E4:1 | G4:6""",
        "chords": "C | F | F,C | C | F | C,Am | F,C | C | C | Am,G | F,C | F,C | F | C,Am | F,C | C",
        "titles": """Arirang | 阿里郎 | 阿里郎 | Arirang | Arirang | Arirang | Arirang | Arirang | Ариран | 아리랑 | アリラン |
            Arirang | Arirang | أريرانغ | Arirang | Arirang | Arirang | อารีรัง""",
    },
    {
        "slug": "jasmine_flower", "bpm": [72, 80, 88], "bar": 8, "beat": 4, "style": "arp",
        "melody": """
            E4:2 E4:1 G4:1 A4:1 C5:1 C5:1 A4:1 | G4:2 G4:1 A4:1 G4:4 | E4:2 E4:1 G4:1 A4:1 C5:1 C5:1 A4:1 |
            G4:2 G4:1 A4:1 G4:4 | G4:2 G4:2 G4:2 E4:1 G4:1 | A4:2 A4:2 G4:4 | E4:2 D4:1 E4:1 G4:2 E4:1 D4:1 |
            C4:2 C4:1 D4:1 C4:4 | E4:1 D4:1 C4:1 E4:1 D4:3 E4:1 | G4:2 A4:1 C5:1 G4:4 |
            D4:2 E4:1 G4:1 D4:1 E4:1 C4:1 A3:1 | G3:4 A3:2 C4:2 | D4:3 E4:1 C4:1 D4:1 C4:1 A3:1 | G3:8""",
        "chords": "C | C | C | C | C | F,C | C,G | C | C,G | C | G,Am | Em,F | G,Am | C",
        "titles": """Jasmine Flower | 茉莉花 | 茉莉花 | Fleur de jasmin | Fiore di gelsomino | Jasminblüte | Flor de jazmín |
            Jasmijnbloem | Цветок жасмина | 모리화 | ジャスミンの花 | Jázminvirág | Flor de jasmim | زهرة الياسمين |
            Jasminblomst | Kwiat jaśminu | Hoa nhài | ดอกมะลิ""",
    },
    {
        "slug": "korobeiniki", "bpm": [100, 110, 120, 130], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            E5:2 B4:1 C5:1 D5:2 C5:1 B4:1 | A4:2 A4:1 C5:1 E5:2 D5:1 C5:1 | B4:3 C5:1 D5:2 E5:2 | C5:2 A4:2 A4:4 |
            r:1 D5:2 F5:1 A5:2 G5:1 F5:1 | E5:3 C5:1 E5:2 D5:1 C5:1 | B4:2 B4:1 C5:1 D5:2 E5:2 | C5:2 A4:2 A4:4 |
            E5:2 B4:1 C5:1 D5:2 C5:1 B4:1 | A4:2 A4:1 C5:1 E5:2 D5:1 C5:1 | B4:3 C5:1 D5:2 E5:2 | C5:2 A4:2 A4:4 |
            r:1 D5:2 F5:1 A5:2 G5:1 F5:1 | E5:3 C5:1 E5:2 D5:1 C5:1 | B4:2 B4:1 C5:1 D5:2 E5:2 | C5:2 A4:2 A4:4""",
        "chords": "E | Am | E | Am | Dm | C | G,E | Am | E | Am | E | Am | Dm | C | G,E | Am",
        "titles": """Korobeiniki | 货郎 | 貨郎 | Les Colporteurs | I venditori ambulanti | Die Hausierer | Los buhoneros |
            De marskramers | Коробейники | 행상인 | 行商人 | Korobejnyiki | Os mascates | الباعة المتجولون |
            Kramkarene | Domokrążcy | Những người bán rong | พ่อค้าเร่""",
    },
    {
        "slug": "la_cucaracha", "bpm": [100, 110, 120, 130], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            C4 C4 C4 F4:3 A4:2 | C4 C4 C4 F4:3 A4:2 | F4:2 F4 E4 E4 D4 D4 C4 | C4:6 r:2 |
            C4 C4 C4 E4:3 G4:2 | C4 C4 C4 E4:3 G4:2 | C5:2 D5 C5 A#4 A4 G4 F4 | F4:6 r:2""",
        "chords": "F | F | F,C | C | C | C | C7,F | F",
        "bars_per_period": 2,
        "titles": """La Cucaracha | 蟑螂之歌 | 蟑螂之歌 | La Cucaracha | La cucaracha | La Cucaracha | La cucaracha |
            La Cucaracha | Кукарача | 라쿠카라차 | ラ・クカラチャ | La Cucaracha | La Cucaracha | لا كوكاراتشا |
            La Cucaracha | La Cucaracha | Con gián | ลา กูการาชา""",
    },
    {
        "slug": "santa_lucia", "bpm": [84, 92, 100], "bar": 6, "beat": 2, "style": "arp",
        "melody": """
            G4:3 G4:1 C5:2 | C5:2 B4:4 | B4:3 B4:1 D5:2 | D5:2 C5:4 | C5:3 C5:1 E5:2 | E5:2 D5:2 D5:2 |
            D5:2 C5:2 B4:2 | C5:6 | A4:3 A4:1 A4:2 | A4:2 B4:2 C5:2 | C5:2 B4:2 B4:2 | B4:6 |
            G4:3 G4:1 F4:2 | D5:6 | D5:2 C5:2 E5:2 | C5:6""",
        "chords": "C | C,G7 | G7 | G7,C | C | C,G | G7 | C | F | F | G | G7 | C | G7 | G7 | C",
        "titles": """Santa Lucia | 桑塔露琪亚 | 散塔露琪亞 | Santa Lucia | Santa Lucia | Santa Lucia | Santa Lucía |
            Santa Lucia | Санта Лючия | 산타 루치아 | サンタ・ルチア | Santa Lucia | Santa Lúcia | سانتا لوتشيا |
            Santa Lucia | Santa Lucia | Santa Lucia | ซานตา ลูเชีย""",
    },
    {
        "slug": "alouette", "bpm": [100, 110, 120, 130], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            C4:1 D4:1 | E4:2 E4:1 D4:1 | C4:1 D4:1 E4:1 C4:1 | G3:2 G3:2 | C4:1 D4:1 E4:1 D4:1 | C4:1 D4:1 E4:1 C4:1 | G3:4 |
            G3 C4 C4 C4 | G3 C4 C4 C4 | G3 C4 E4 G4 | G4:2 E4:2 | G3 C4 C4 C4 | G3 C4 C4 C4 | G3 C4 D4 B3 | C4:4""",
        "chords": "C | C | C | G | C | C | G | C | C | C | C | C | C | G | C",
        "titles": """Alouette | 云雀 | 雲雀 | Alouette, gentille alouette | Allodola | Lerche, liebe Lerche | Alondra |
            Leeuwerik | Жаворонок | 종달새 | ひばり | Pacsirta | Cotovia | القُبَّرة | Lerke | Skowronek |
            Chim sơn ca | นกจาบฝน""",
    },
    {
        "slug": "sur_le_pont_d_avignon", "bpm": [100, 110, 120, 130], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            C4 C4 C4:2 | D4 D4 D4:2 | E4 F4 G4 C4 | B3 C4 D4 G3 | C4 C4 C4:2 | D4 D4 D4:2 | E4 F4 G4 C4 | B3 D4 C4:2 |
            C4 C4 C4:2 | D4 D4 D4:2 | E4 F4 G4 C4 | B3 C4 D4 G3 | C4 C4 C4:2 | D4 D4 D4:2 | E4 F4 G4 C4 | B3 D4 C4:2""",
        "chords": "C | G | C | G | C | G | C | G,C | C | G | C | G | C | G | C | G,C",
        "titles": """Sur le pont d'Avignon | 在亚维农桥上 | 在亞維農橋上 | Sur le pont d'Avignon | Sul ponte di Avignone |
            Auf der Brücke von Avignon | Sobre el puente de Aviñón | Op de brug van Avignon | На мосту в Авиньоне |
            아비뇽 다리 위에서 | アビニョンの橋の上で | Az avignoni hídon | Na ponte de Avinhão | على جسر أفينيون |
            På broen i Avignon | Na moście w Awinionie | Trên cầu Avignon | บนสะพานอาวีญง""",
    },
    {
        "slug": "fifth_symphony", "bpm": [100, 110, 120], "bar": None, "beat": 2, "style": "hold",
        "bars_per_period": 1,
        "melody": """
            G4 G4 G4 Eb4:5 | F4 F4 F4 D4:5 | G4 G4 G4 Eb4 Ab4 Ab4 Ab4 G4 | Eb5 Eb5 Eb5 C5:5 |
            G4 G4 G4 D4 Ab4 Ab4 Ab4 G4 | F5 F5 F5 D5:5 | G4 G4 G4 Eb4:5 | F4 F4 F4 D4:5 | C4:8""",
        "chords": "Cm | G7 | Cm:4,Fm:4 | Cm | G:4,Fm:4 | G7 | Cm | G7 | Cm",
        "titles": """Symphony No. 5 | 第五交响曲《命运》 | 第五號交響曲《命運》 | Symphonie n° 5 | Sinfonia n. 5 |
            5. Sinfonie | Sinfonía n.º 5 | Vijfde symfonie | Симфония № 5 | 교향곡 제5번 〈운명〉 | 交響曲第5番「運命」 |
            V. szimfónia | Sinfonia n.º 5 | السيمفونية الخامسة | Symfoni nr. 5 | V Symfonia | Giao hưởng số 5 |
            ซิมโฟนีหมายเลข 5""",
    },
    {
        "slug": "symphony_40", "bpm": [100, 110, 120], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            Eb5 D5 |
            D5:2 Eb5 D5 D5:2 Eb5 D5 | D5:2 Bb5:4 Bb5 A5 | G5:2 G5 F5 Eb5:2 Eb5 D5 | C5:2 C5:4 D5 C5 |
            C5:2 D5 C5 C5:2 D5 C5 | C5:2 A5:4 A5 G5 | F#5:2 F#5 Eb5 D5:2 D5 C5 | Bb4:2 Bb4:4 Eb5 D5 |
            D5:2 Eb5 D5 D5:2 Eb5 D5 | D5:2 Bb5:4 Bb5 A5 | G5:2 G5 F5 Eb5:2 Eb5 D5 | C5:2 C5:4 D5 C5 |
            C5:2 D5 C5 C5:2 D5 C5 | C5:2 A5:4 A5 G5 | F#5:2 A5 G5 D5:2 F#5 A5 | G5:8""",
        "chords": "D7 | Gm | Gm | Cm | D7 | D7 | D7 | Gm | Gm | Gm | Gm | Cm | D7 | D7 | D7 | D7 | Gm",
        "titles": """Symphony No. 40 | 第四十交响曲 | 第四十號交響曲 | Symphonie n° 40 | Sinfonia n. 40 | 40. Sinfonie |
            Sinfonía n.º 40 | Symfonie nr. 40 | Симфония № 40 | 교향곡 제40번 | 交響曲第40番 | 40. szimfónia |
            Sinfonia n.º 40 | السيمفونية الأربعون | Symfoni nr. 40 | Symfonia nr 40 | Giao hưởng số 40 |
            ซิมโฟนีหมายเลข 40""",
    },
    {
        "slug": "swan_lake", "bpm": [72, 80, 88], "bar": 8, "beat": 4, "style": "arp", "new": True,
        "melody": """
            F#5:4 B4 C#5 D5 E5 | F#5:3 D5 F#5:3 D5 | F#5:3 B4 D5 B4 G4 D5 | B4:8 |
            C#5 D5 E5 F#5 G5:3 E5 | G5:3 E5 G5:3 E5 | C#5:3 A4 C#5 A4 F#4 C#5 | B4:8 |
            F#5:4 B4 C#5 D5 E5 | F#5:3 D5 F#5:3 D5 | F#5:3 B4 D5 B4 G4 D5 | B4:8""",
        "chords": "Bm | Bm | G | Bm | Em | Em | F# | Bm | Bm | Bm | G | Bm",
        "titles": """Swan Lake | 天鹅湖 | 天鵝湖 | Le Lac des cygnes | Il lago dei cigni | Schwanensee | El lago de los cisnes |
            Het Zwanenmeer | Лебединое озеро | 백조의 호수 | 白鳥の湖 | A hattyúk tava | O Lago dos Cisnes |
            بحيرة البجع | Svanesjøen | Jezioro łabędzie | Hồ thiên nga | ทะเลสาบหงส์""",
    },
    {
        "slug": "blue_danube", "bpm": [100, 110, 120], "bar": 6, "beat": 2, "style": "oom", "hot": 1,
        "melody": """
            D4:2 D4:2 F#4:2 | A4:6 | A5:2 A5:4 | F#5:2 F#5:4 | D4:2 D4:2 F#4:2 | A4:6 | A5:2 A5:4 | G5:2 G5:4 |
            C#4:2 C#4:2 E4:2 | B4:6 | B5:2 B5:4 | G5:2 G5:4 | C#4:2 C#4:2 E4:2 | B4:6 | B5:2 B5:4 | F#5:2 F#5:4 |
            D4:2 D4:2 F#4:2 | A4:2 D5:4 | D6:2 D6:4 | A5:2 A5:4 | D4:2 D4:2 F#4:2 | A4:2 D5:4 | D6:2 D6:4 | B5:2 B5:4 |
            E4:2 E4:2 G4:2 | B4:6 | B5:2 B5:2 G#5:2 | A5:2 F#6:4 | D6:2 F#5:4 | F#5:2 E5:4 | B5:2 A5:4 | D5:6""",
        "chords": """D | D | D | D | D | D | D | D | A7 | A7 | A7 | A7 | A7 | A7 | A7 | A7 |
            D | D | D | D | D | D | D | D | G | G | E7 | D | D | A7 | A7 | D""",
        "titles": """The Blue Danube | 蓝色多瑙河 | 藍色多瑙河 | Le Beau Danube bleu | Sul bel Danubio blu | An der schönen blauen Donau |
            El Danubio azul | An de mooie blauwe Donau | На прекрасном голубом Дунае | 아름답고 푸른 도나우강 |
            美しく青きドナウ | A kék Duna | O Danúbio Azul | الدانوب الأزرق | Den blå Donau | Nad pięknym modrym Dunajem |
            Dòng Danube xanh | แม่น้ำดานูบสีน้ำเงิน""",
    },
    {
        "slug": "can_can", "bpm": [110, 120, 130, 140], "bar": 8, "beat": 2, "style": "oom", "hot": 1,
        "melody": """
            C4:4 D4 F4 E4 D4 | G4:2 G4:2 G4 A4 E4 F4 | D4:2 D4:2 D4 F4 E4 D4 | C4 C5 B4 A4 G4 F4 E4 D4 |
            C4:4 D4 F4 E4 D4 | G4:2 G4:2 G4 A4 E4 F4 | D4:2 D4:2 D4 F4 E4 D4 | C4 G4 D4 E4 C4:4""",
        "chords": "C | C | G7 | C,G7 | C | C | G7 | G7,C",
        "titles": """Can-Can | 康康舞曲 | 康康舞曲 | French cancan | Can-can | Cancan | Cancán | Cancan | Канкан | 캉캉 |
            天国と地獄 | Kánkán | Cancã | رقصة الكانكان | Cancan | Kankan | Điệu Can-can | แคนแคน""",
    },
    {
        "slug": "morning_mood", "bpm": [80, 88, 96], "bar": 6, "beat": 3, "style": "arp",
        "melody": """
            G4:2 E4 D4 C4 D4 | E4:2 G4 E4 D4 C4 | D4:2 E4 D4 E4 G4 | E4:2 G4 A4 E4 A4 | G4:2 E4 D4 C4:2 | C4:6 |
            A4:2 F4 E4 D4 E4 | F4:2 A4 F4 E4 D4 | E4:2 F4 E4 F4 A4 | F4:2 A4 B4 F4 B4 | A4:2 F4 E4 D4:2 | D4:6 |
            G4:2 E4 D4 C4 D4 | E4:2 G4 E4 D4 C4 | D4:2 E4 D4 E4 G4 | E4:2 G4 A4 E4 A4 | G4:2 E4 D4 C4:2 | C4:6""",
        "chords": """C | C | G,C | C,F | C,G | C | Dm | Dm | A,Dm | Dm,G | Dm,A | Dm | C | C | G,C | C,F | C,G | C""",
        "titles": """Morning Mood | 晨景 | 晨景 | Au matin | Il mattino | Morgenstimmung | La mañana | Ochtendstemming |
            Утро | 아침의 기분 | 朝 | Reggeli hangulat | A manhã | مزاج الصباح | Morgenstemning | Poranek |
            Buổi sáng | บรรยากาศยามเช้า""",
    },
    {
        "slug": "bridal_chorus", "bpm": [132, 140, 148], "bar": 16, "beat": 4, "style": "hold",
        "melody": """
            G4:4 C5:3 C5 C5:8 | G4:4 D5:3 B4 C5:8 | G4:4 C5:3 F5 F5:4 E5:4 | D5:4 C5:3 B4 C5:4 D5:4 |
            G4:4 C5:3 C5 C5:8 | G4:4 D5:3 B4 C5:8 | G4:4 C5:3 F5 F5:4 E5:4 | D5:4 C5:3 B4 C5:8""",
        "chords": "C | G7,C | C,F | G7 | C | G7,C | C,F | G7,C",
        "titles": """Bridal Chorus | 婚礼合唱 | 婚禮合唱 | Chœur des fiançailles | Coro nuziale | Treulich geführt |
            Coro nupcial | Bruidskoor | Свадебный хор | 혼례의 합창 | 婚礼の合唱 | Nászinduló | Coro nupcial |
            جوقة الزفاف | Brudekoret | Chór weselny | Hợp xướng đám cưới | เพลงประสานเสียงงานวิวาห์""",
    },
    {
        "slug": "surprise_symphony", "bpm": [84, 92, 100], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            C4 C4 E4 E4 | G4 G4 E4:2 | F4 F4 D4 D4 | B3 B3 G3:2 | C4 C4 E4 E4 | G4 G4 C5:2 | A4 A4 F#4 F#4 | G4:4 |
            C4 C4 E4 E4 | G4 G4 E4:2 | F4 F4 D4 D4 | B3 B3 G3:2 | C4 C4 E4 E4 | G4 G4 C5:2 | G4 E4 D4 B3 | C4:4""",
        "chords": "C | C | G7 | G7 | C | C | D7 | G | C | C | G7 | G7 | C | C | G7 | C",
        "titles": """Surprise Symphony | 惊愕交响曲 | 驚愕交響曲 | Symphonie « La Surprise » | Sinfonia «La sorpresa» |
            Sinfonie mit dem Paukenschlag | Sinfonía «La sorpresa» | Symfonie met de paukenslag | Симфония «Сюрприз» |
            놀람 교향곡 | 交響曲「驚愕」 | Üstdob-szimfónia | Sinfonia «A Surpresa» | سيمفونية المفاجأة |
            Symfonien «Overraskelsen» | Symfonia «Niespodzianka» | Giao hưởng Bất ngờ | ซิมโฟนีเซอร์ไพรส์""",
    },
    {
        "slug": "the_entertainer", "bpm": [140, 150, 160], "bar": 8, "beat": 4, "style": "oom", "new": True,
        "melody": """
            D4 D#4 |
            E4 C5:2 E4 C5:2 E4 C5 | C5:5 C5 D5 D#5 | E5 C5 D5 E5:2 B4 D5:2 | C5:6 D4 D#4 |
            E4 C5:2 E4 C5:2 E4 C5 | C5:5 A4 G4 F#4 | A4 C5 E5:2 D5 C5 A4 D5 | D5:6 D4 D#4 |
            E4 C5:2 E4 C5:2 E4 C5 | C5:5 C5 D5 D#5 | E5 C5 D5 E5:2 B4 D5:2 | C5:4 C5 D5 E5 C5 |
            D5 E5:2 C5 D5 E5:2 C5 | D5 C5 E5 C5 D5 E5:2 C5 | D5 C5 E5 C5 D5 E5 B4 D5 | C5:8""",
        "chords": "G7 | C | C | G7 | C | C | D7 | D7 | G7 | C | C | G7 | C | C | C | G7 | C",
        "titles": """The Entertainer | 艺人 | 藝人 | L'Amuseur | L'intrattenitore | Der Unterhalter | El animador | De Entertainer |
            Артист эстрады | 엔터테이너 | ジ・エンターテイナー | A szórakoztató | O Animador | المُسلّي | Underholderen |
            Artysta estradowy | Người mua vui | ดิเอนเตอร์เทนเนอร์""",
    },
    {
        "slug": "new_world_largo", "bpm": [60, 66, 72], "bar": 8, "beat": 4, "style": "hold",
        "melody": """
            E4:3 G4 G4:4 | E4:3 D4 C4:4 | D4:2 E4:2 G4:2 E4:2 | D4:8 |
            E4:3 G4 G4:4 | E4:3 D4 C4:4 | D4:2 E4:2 D4:2 C4:2 | C4:8""",
        "chords": "C | F,C | G | G | C | F,C | G | C",
        "titles": """Largo from the New World Symphony | 新世界交响曲·广板 | 新世界交響曲·廣板 | Largo de la Symphonie du Nouveau Monde |
            Largo dalla Sinfonia dal Nuovo Mondo | Largo aus der Sinfonie Aus der Neuen Welt | Largo de la Sinfonía del Nuevo Mundo |
            Largo uit de Nieuwe Wereldsymfonie | Ларго из симфонии «Из Нового Света» | 신세계 교향곡 라르고 |
            新世界より 第2楽章「家路」 | Largo az Újvilág szimfóniából | Largo da Sinfonia do Novo Mundo |
            لارغو من سيمفونية العالم الجديد | Largo fra Symfonien fra den nye verden | Largo z Symfonii z Nowego Świata |
            Largo từ Giao hưởng Thế giới mới | ลาร์โกจากซิมโฟนีโลกใหม่""",
    },
    {
        "slug": "jesu_joy", "bpm": [100, 110, 120], "bar": 9, "beat": 3, "style": "arp",
        "melody": """
            G4 A4 B4 D5 C5 C5 E5 D5 D5 | G5 F#5 G5 D5 B4 G4 A4 B4 C5 | D5 E5 D5 C5 B4 A4 B4 G4 F#4 |
            G4 A4 D4 F#4 A4 C5 B4 A4 B4 | G4 A4 B4 D5 C5 C5 E5 D5 D5 | G5 F#5 G5 D5 B4 G4 A4 B4 C5 |
            D5 E5 D5 C5 B4 A4 B4 G4 E4 | D4 G4 F#4 G4:6""",
        "chords": "G | G | D | D | G | G | C | G",
        "titles": """Jesu, Joy of Man's Desiring | 耶稣，世人仰望的喜悦 | 耶穌，世人仰望的喜樂 | Jésus que ma joie demeure |
            Gesù, gioia dell'uomo | Jesus bleibet meine Freude | Jesús, alegría de los hombres | Jezus blijft mijn vreugde |
            Иисус — моя радость | 예수는 우리의 기쁨 | 主よ、人の望みの喜びよ | Jézus, örömöm | Jesus, alegria dos homens |
            يسوع فرح رغبة الإنسان | Jesus, min glede | Jezu, radości moja | Chúa Giêsu, niềm vui của nhân loại |
            พระเยซู ความปีติของมนุษย์""",
    },
    {
        "slug": "toccata_and_fugue", "bpm": [72, 80, 88], "bar": None, "beat": 4, "style": "hold",
        "bars_per_period": 1,
        "melody": """
            A5 G5 A5:6 | G5 F5 E5 D5 C#5:4 | D5:8 |
            A4 G4 A4:6 | E4:2 F4:2 C#4:4 | D4:8 |
            A3 G3 A3:6 | G3 F3 E3 D3 C#3:4 | D3:8""",
        "chords": "Dm | A7 | Dm | Dm | A7 | Dm | Dm | A7 | Dm",
        "titles": """Toccata and Fugue in D minor | d小调托卡塔与赋格 | d小調觸技曲與賦格 | Toccata et fugue en ré mineur |
            Toccata e fuga in re minore | Toccata und Fuge d-Moll | Tocata y fuga en re menor | Toccata en fuga in d-klein |
            Токката и фуга ре минор | 토카타와 푸가 d단조 | トッカータとフーガ ニ短調 | d-moll toccata és fúga |
            Tocata e fuga em ré menor | توكاتا وفوغا في ري الصغير | Toccata og fuge i d-moll | Toccata i fuga d-moll |
            Toccata và Fugue cung Rê thứ | ทอกกาตาและฟิวก์ในดีไมเนอร์""",
    },
    {
        "slug": "gymnopedie", "bpm": [60, 66, 72], "bar": 6, "beat": 2, "style": "oom",
        "melody": """
            F#5:2 A5:2 |
            G5:2 F#5:2 C#5:2 | B4:2 C#5:2 D5:2 | A4:6 | F#4:6 | F#4:6 | r:2 F#5:2 A5:2 |
            G5:2 F#5:2 C#5:2 | B4:2 C#5:2 D5:2 | A4:6 | C#5:6 | F#5:6 | E5:6""",
        "chords": "D | G | D | G | D | G | D | G | D | G | D | G | D",
        "titles": """Gymnopédie No. 1 | 裸体舞曲第一号 | 裸體舞曲第一號 | Gymnopédie n° 1 | Gymnopédie n. 1 | Gymnopédie Nr. 1 |
            Gimnopedia n.º 1 | Gymnopédie nr. 1 | Гимнопедия № 1 | 짐노페디 제1번 | ジムノペディ第1番 | 1. gymnopédie |
            Gymnopédie n.º 1 | جيمنوبيدي رقم 1 | Gymnopédie nr. 1 | Gymnopedia nr 1 | Gymnopédie số 1 | ยิมโนเปดีหมายเลข 1""",
    },
    {
        "slug": "jupiter", "bpm": [84, 92, 100], "bar": 6, "beat": 2, "style": "arp", "new": True,
        "melody": """
            E4 G4 |
            A4:4 A4 C5 | B4:3 G4 C5 D5 | C5:4 B4:2 | A4:2 B4:2 A4:2 | G4:4 E4 G4 |
            A4:4 A4 C5 | B4:3 G4 C5 D5 | C5:4 B4:2 | A4:2 G4:2 D4:2 | C4:6""",
        "chords": "C | F | G | Am,G | F | C | F | G | Am,G | F,G | C",
        "titles": """Jupiter (The Planets) | 木星（行星组曲） | 木星（行星組曲） | Jupiter (Les Planètes) | Giove (I pianeti) |
            Jupiter (Die Planeten) | Júpiter (Los planetas) | Jupiter (De planeten) | Юпитер («Планеты») | 목성 (행성) |
            木星（組曲「惑星」） | Jupiter (A bolygók) | Júpiter (Os Planetas) | المشتري (الكواكب) | Jupiter (Planetene) |
            Jowisz (Planety) | Sao Mộc (Các hành tinh) | ดาวพฤหัสบดี (เดอะแพลเน็ตส์)""",
    },
    {
        "slug": "sonata_facile", "bpm": [80, 88, 96], "bar": 8, "beat": 2, "style": "arp",
        "melody": """
            C5:4 E5:2 G5:2 | B4:3 C5:.5 D5:.5 C5:4 | A5:4 G5:2 C6:2 | G5:2 F5 G5 E5:4 |
            A4:.5 B4:.5 C5:.5 D5:.5 E5:.5 F5:.5 G5:.5 A5:.5 G5:.5 F5:.5 E5:.5 D5:.5 C5:.5 B4:.5 A4:.5 G4:.5 |
            F4:.5 G4:.5 A4:.5 B4:.5 C5:.5 D5:.5 E5:.5 F5:.5 E5:.5 D5:.5 C5:.5 B4:.5 A4:.5 G4:.5 F4:.5 E4:.5 |
            D4:.5 E4:.5 F4:.5 G4:.5 A4:.5 B4:.5 C5:.5 D5:.5 C5:.5 B4:.5 A4:.5 G4:.5 F4:.5 E4:.5 D4:.5 C4:.5 |
            B3:2 G4:2 C4:4""",
        "chords": "C | G7,C | F,C | G7,C | F | Dm | G | G7,C",
        "titles": """Sonata facile | 简易奏鸣曲 | 簡易奏鳴曲 | Sonate facile | Sonata facile | Sonata facile | Sonata fácil |
            Sonata facile | Лёгкая соната | 쉬운 소나타 | ソナタ・ファチレ | Könnyű szonáta | Sonata fácil | السوناتا السهلة |
            Sonata facile | Sonata łatwa | Bản sonata dễ | โซนาตาง่าย""",
    },
    {
        "slug": "farmer_in_the_dell", "bpm": [100, 110, 120, 130], "bar": 6, "beat": 3, "style": "oom",
        "melody": """
            G3 |
            C4:2 C4 C4:2 C4 | C4:5 D4 | E4:2 E4 E4:2 E4 | E4:5 G4 | G4:2 A4 G4:2 E4 | C4:5 D4 |
            E4:2 E4 D4:2 D4 | C4:6""",
        "chords": "G | C | C | C | C | C | C | G7 | C",
        "titles": """The Farmer in the Dell | 农夫在山谷 | 農夫在山谷 | Le fermier dans son pré | Il contadino nella valle |
            Der Bauer im Tal | El granjero en el valle | De boer in het dal | Фермер в долине | 골짜기의 농부 |
            谷間の農夫 | A gazda a völgyben | O fazendeiro no vale | المزارع في الوادي | Bonden i dalen |
            Rolnik w dolinie | Bác nông dân trong thung lũng | ชาวนาในหุบเขา""",
    },
    {
        "slug": "hot_cross_buns", "bpm": [84, 92, 100, 108], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            E4 D4 C4:2 | E4 D4 C4:2 | C4:.5 C4:.5 C4:.5 C4:.5 D4:.5 D4:.5 D4:.5 D4:.5 | E4 D4 C4:2""",
        "chords": "C,G | C,G | C,G | C,G",
        "bars_per_period": 4,
        "titles": """Hot Cross Buns | 十字面包 | 十字麵包 | Petits pains chauds | Panini caldi con la croce | Heiße Kreuzbrötchen |
            Bollos calientes | Warme kruisbroodjes | Горячие булочки | 따끈따끈 십자가 빵 | ホットクロスバンズ |
            Forró keresztes zsemle | Pãezinhos quentes | كعك الصليب الساخن | Varme korsboller | Gorące bułeczki |
            Bánh thập tự nóng hổi | ขนมปังไส้กากบาทร้อน ๆ""",
    },
    {
        "slug": "ach_du_lieber_augustin", "bpm": [92, 100, 108, 116], "bar": 6, "beat": 2, "style": "oom",
        "melody": """
            G4:3 A4 G4 F4 | E4:2 C4:2 C4:2 | D4:2 G3:2 G3:2 | E4:2 C4:2 C4:2 |
            G4:3 A4 G4 F4 | E4:2 C4:2 C4:2 | D4:2 G3:2 G3:2 | C4:6""",
        "chords": "C | C | G7 | C | C | C | G7 | C",
        "titles": """Oh, My Dear Augustine | 亲爱的奥古斯丁 | 親愛的奧古斯丁 | Ah, mon cher Augustin | Oh, caro Agostino |
            O du lieber Augustin | Ay, querido Agustín | O du lieve Augustijn | Ах, мой милый Августин | 아, 사랑하는 아우구스틴 |
            愛しのアウグスティン | Ó, te kedves Ágoston | Ó, querido Agostinho | آه يا عزيزي أوغسطين | Å, du kjære Augustin |
            Ach, mój drogi Augustynie | Ôi, Augustin yêu dấu | โอ้ ออกัสตินที่รัก""",
    },
    {
        "slug": "lightly_row", "bpm": [84, 92, 100, 108], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            G4 E4 E4:2 | F4 D4 D4:2 | C4 D4 E4 F4 | G4 G4 G4:2 | G4 E4 E4:2 | F4 D4 D4:2 | C4 E4 G4 G4 | C4:4 |
            D4 D4 D4 D4 | D4 E4 F4:2 | E4 E4 E4 E4 | E4 F4 G4:2 | G4 E4 E4:2 | F4 D4 D4:2 | C4 E4 G4 G4 | C4:4""",
        "chords": "C | G | C | C | C | G | C | C | G | G | C | C | C | G | C | C",
        "titles": """Lightly Row | 小汉斯 | 小漢斯 | Petit Jean | Il piccolo Hans | Hänschen klein | Juanito pequeño | Hansje klein |
            Маленький Ганс | 나비야 | ちょうちょう | Kis Jancsi | Joãozinho | هانس الصغير | Lille Hans | Jaś mały |
            Chú bé Hans | ฮันส์ตัวน้อย""",
    },
    {
        "slug": "all_my_ducklings", "bpm": [84, 92, 100, 108], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            C4 D4 E4 F4 | G4:2 G4:2 | A4 A4 A4 A4 | G4:4 | A4 A4 A4 A4 | G4:4 | F4 F4 F4 F4 | E4:2 E4:2 |
            D4 D4 D4 D4 | C4:4""",
        "chords": "C | C | F | C | F | C | G7 | C | G7 | C",
        "bars_per_period": 2,
        "titles": """All My Little Ducklings | 我的小鸭子 | 我的小鴨子 | Tous mes petits canetons | Tutti i miei anatroccoli |
            Alle meine Entchen | Todos mis patitos | Al mijn eendjes | Все мои утята | 나의 아기 오리들 | 私のアヒルたち |
            Minden kiskacsám | Todos os meus patinhos | كل بطاتي الصغيرة | Alle mine andunger | Wszystkie moje kaczuszki |
            Đàn vịt con của tôi | ลูกเป็ดทุกตัวของฉัน""",
    },
    {
        "slug": "aura_lee", "bpm": [76, 84, 92], "bar": 8, "beat": 2, "style": "arp",
        "melody": """
            G4:2 C5:2 B4:2 C5:2 | D5:2 A4:2 D5:4 | C5:2 B4:2 A4:2 B4:2 | C5:8 |
            G4:2 C5:2 B4:2 C5:2 | D5:2 A4:2 D5:4 | C5:2 B4:2 A4:2 B4:2 | C5:8 |
            E5:2 E5:2 E5:4 | E5:2 E5:2 E5:4 | E5:2 D5:2 C5:2 D5:2 | E5:8 |
            E5:2 E5:2 F5:2 E5:2 | D5:2 A4:2 D5:4 | C5:2 B4:2 A4:2 B4:2 | C5:8""",
        "chords": "C | D7 | G7 | C | C | D7 | G7 | C | E7 | Am | D7 | G7 | C | D7 | G7 | C",
        "titles": """Aura Lee | 奥拉·李 | 奧拉·李 | Aura Lee | Aura Lee | Aura Lee | Aura Lee | Aura Lee | Аура Ли | 오라 리 |
            オーラ・リー | Aura Lee | Aura Lee | أورا لي | Aura Lee | Aura Lee | Aura Lee | ออรา ลี""",
    },
    {
        "slug": "old_folks_at_home", "bpm": [84, 92, 100], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            E4:3 D4 C4 E4 D4 C4 | C5:2 A4 C5 G4:4 | E4:2 C4:2 D4:4 | E4:3 D4 C4 E4 D4 C4 | C5:2 A4 C4 G4:4 |
            E4:3 C4 D4:2 D4:2 | C4:8""",
        "chords": "C | F,C | C,G | C | F,C | C,G7 | C",
        "bars_per_period": 1,
        "titles": """Old Folks at Home | 故乡的亲人 | 故鄉的親人 | Les vieux au pays | I vecchi a casa | Die Alten daheim |
            Los viejos en casa | De oude mensen thuis | Старики дома | 스와니강 | 故郷の人々 | Öregek otthon |
            Os velhos em casa | الأهل في الوطن | De gamle der hjemme | Starzy w domu | Quê hương yêu dấu | คนเฒ่าที่บ้าน""",
    },
    {
        "slug": "we_three_kings", "bpm": [100, 110, 120], "bar": 3, "beat": 3, "style": "oom",
        "melody": """
            B4:2 A4 | G4:2 E4 | F#4 G4 F#4 | E4:3 | B4:2 A4 | G4:2 E4 | F#4 G4 F#4 | E4:3 |
            G4:2 G4 | A4:2 A4 | B4:2 B4 | D5 C5 B4 | A4 B4 A4 | G4:2 F#4 | E4:3""",
        "chords": "Em | C | B7 | Em | Em | C | B7 | Em | G | D | G | G | Am | B7 | Em",
        "titles": """We Three Kings | 三王来朝 | 三王來朝 | Nous, les trois rois | Noi tre re | Wir drei Könige | Somos tres reyes |
            Wij drie koningen | Мы, три царя | 동방박사 세 사람 | われら東方の三博士 | Mi, három királyok | Nós, os três reis |
            نحن الملوك الثلاثة | Vi tre konger | My, trzej królowie | Ba vua chúng tôi | เราสามกษัตริย์""",
    },
    {
        "slug": "angels_we_have_heard", "bpm": [92, 100, 108], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            E4:2 E4:2 E4:2 G4:2 | G4:3 F4 E4:4 | E4:2 D4:2 E4:2 G4:2 | E4:3 D4 C4:4 |
            E4:2 E4:2 E4:2 G4:2 | G4:3 F4 E4:4 | E4:2 D4:2 E4:2 G4:2 | E4:3 D4 C4:4 |
            G4:2 A4 G4 F4 A4 G4 F4 | E4:2 F4 E4 D4 F4 E4 D4 | C4:2 D4 C4 B3 D4 C4 B3 | A3:2 G3:2 C4:2 D4:2 |
            C4:4 B3:4 | G4:2 A4 G4 F4 A4 G4 F4 | E4:2 F4 E4 D4 F4 E4 D4 | C4:2 D4 C4 B3 D4 C4 B3 |
            A3:2 G3:2 C4:2 D4:2 | C4:4 B3:2 C4:2 | C4:8""",
        "chords": """C | C,G | C,G | C,G | C | C,G | C,G | C,G | C | F | C | F,G | C,G | C | F | C | F,G | C,G | C""",
        "titles": """Angels We Have Heard on High | 荣耀颂 | 榮耀頌 | Les anges dans nos campagnes | Gli angeli delle campagne |
            Hört der Engel helle Lieder | Ángeles cantando están | Engelen in het hoge | Ангелы в небесах | 천사들의 노래가 |
            荒野の果てに | Angyalok az égben | Anjos sobre os campos | ملائكة سمعناهم في العلا | Englene i det høye |
            Aniołowie w niebiosach | Thiên thần trên cao | เหล่าทูตสวรรค์บนที่สูง""",
    },
    {
        "slug": "carol_of_the_bells", "bpm": [120, 130, 140], "bar": 6, "beat": 2, "style": "oom",
        "melody": """
            D5:2 C5 D5 Bb4:2 | D5:2 C5 D5 Bb4:2 | D5:2 C5 D5 Bb4:2 | D5:2 C5 D5 Bb4:2 |
            D5:2 C5 D5 Bb4:2 | D5:2 C5 D5 Bb4:2 | D5:2 C5 D5 Bb4:2 | D5:2 C5 D5 Bb4:2""",
        "chords": "Gm | Gm/F | Eb | D | Gm | Gm/F | Eb | D",
        "titles": """Carol of the Bells | 钟声颂歌 | 鐘聲頌歌 | Chant des cloches | Canto delle campane | Glockenlied |
            Villancico de las campanas | Klokkenlied | Щедрик | 종소리 캐럴 | 鐘のキャロル | Harangszó-ének |
            Canção dos sinos | ترنيمة الأجراس | Bjelleklangsang | Kolęda dzwonów | Bài ca chuông ngân | เพลงแห่งระฆัง""",
    },
    {
        "slug": "happy_birthday", "bpm": [120, 130, 140, 150], "bar": 12, "beat": 4, "style": "oom", "new": True,
        "melody": """
            G4:3 G4:1 |
            A4:4 G4:4 C5:4 | B4:8 G4:3 G4:1 | A4:4 G4:4 D5:4 | C5:8 G4:3 G4:1 | G5:4 E5:4 C5:4 |
            B4:4 A4:4 F5:3 F5:1 | E5:4 C5:4 D5:4 | C5:8""",
        "chords": "G7 | C | G7 | G7 | C | C | F | C,G7 | C",
        "titles": """Happy Birthday to You | 生日快乐 | 生日快樂 | Joyeux anniversaire | Tanti auguri a te |
            Zum Geburtstag viel Glück | Cumpleaños feliz | Gelukkige verjaardag | С днём рождения тебя | 생일 축하합니다 |
            ハッピーバースデートゥーユー | Boldog születésnapot | Parabéns a você | سنة حلوة يا جميل |
            Gratulerer med dagen | Wszystkiego najlepszego | Chúc mừng sinh nhật | สุขสันต์วันเกิด""",
    },
    {
        "slug": "go_tell_aunt_rhody", "bpm": [84, 92, 100, 108], "bar": 4, "beat": 2, "style": "oom",
        "melody": """
            E4:2 E4 D4 | C4:2 C4:2 | D4:2 D4 F4 | E4 D4 C4:2 | G4:2 G4 F4 | E4:2 E4:2 | D4 C4 D4 E4 | C4:4""",
        "chords": "C | C | G7 | C | C | C | G7 | C",
        "titles": """Go Tell Aunt Rhody | 去告诉罗迪阿姨 | 去告訴羅迪阿姨 | Va le dire à tante Rhody | Va' a dirlo a zia Rhody |
            Geh, sag es Tante Rhody | Ve a decirle a tía Rhody | Ga het tante Rhody zeggen | Пойди скажи тёте Роди |
            로디 아줌마에게 알려요 | ロディおばさんに知らせて | Menj, szólj Rhody néninek | Vá contar à tia Rhody |
            اذهب وأخبر العمة رودي | Gå og si det til tante Rhody | Idź, powiedz cioci Rhody | Đi báo cho dì Rhody |
            ไปบอกป้าโรดี้""",
    },
    {
        "slug": "spanish_romance", "bpm": [100, 110, 120], "bar": 6, "beat": 6, "style": "arp",
        "melody": """
            B4:2 B4:2 B4:2 | B4:2 A4:2 G4:2 | G4:2 F#4:2 E4:2 | E4:2 G4:2 B4:2 | E5:2 E5:2 E5:2 | E5:2 D5:2 C5:2 |
            C5:2 B4:2 A4:2 | A4:2 B4:2 C5:2 | B4:2 B4:2 B4:2 | B4:2 C5:2 B4:2 | A4:2 G4:2 F#4:2 | E4:6""",
        "chords": "Em | Em | Em | Em | Am | Am | D7 | D7 | G | B7 | B7 | Em",
        "titles": """Spanish Romance | 爱的罗曼史 | 愛的羅曼史 | Romance espagnole | Romanza spagnola | Spanische Romanze |
            Romance anónimo | Spaanse romance | Испанский романс | 로망스 | 愛のロマンス | Spanyol románc |
            Romance espanhol | الرومانس الإسباني | Spansk romanse | Romans hiszpański | Romance Tây Ban Nha |
            โรมานซ์สเปน""",
    },
    {
        "slug": "the_moldau", "bpm": [92, 100, 108], "bar": 6, "beat": 3, "style": "arp",
        "melody": """
            B3 |
            E4:2 F#4 G4:2 A4 | B4:3 B4:3 | C5:3 C5:3 | B4:6 | A4:3 A4:3 | G4:6 | F#4:3 F#4:3 | E4:6 |
            E4:2 F#4 G#4:2 A4 | B4:3 B4:3 | C#5:3 C#5:3 | B4:6 | A4:3 A4:3 | G#4:6 | F#4:3 F#4:3 | E4:6""",
        "chords": "B7 | Em | Em | Am | Em | Am | G | B7 | Em | E | E | A | E | A | E | B7 | E",
        "titles": """The Moldau | 沃尔塔瓦河 | 莫爾道河 | La Moldau | La Moldava | Die Moldau | El Moldava | De Moldau | Влтава |
            몰다우 | モルダウ | A Moldva | O Moldava | نهر فلتافا | Moldau | Wełtawa | Dòng Moldau | แม่น้ำวัลตาวา""",
    },
    {
        "slug": "promenade", "bpm": [84, 92, 100], "bar": None, "beat": 2, "style": "hold",
        "bars_per_period": 1,
        "melody": """
            G4:2 F4:2 Bb4:2 C5 F5 D5:2 | C5 F5 D5:2 Bb4:2 C5:2 G4:2 F4:2 |
            G4:2 F4:2 Bb4:2 C5 F5 D5:2 | C5 F5 D5:2 Bb4:2 C5:2 G4:2 F4:2""",
        "chords": "Gm:4,Bb:6 | F:4,Bb:4,F:4 | Gm:4,Bb:6 | F:4,Eb:4,Bb:4",
        "titles": """Promenade (Pictures at an Exhibition) | 漫步（图画展览会） | 漫步（展覽會之畫） |
            Promenade (Tableaux d'une exposition) | Passeggiata (Quadri di un'esposizione) | Promenade (Bilder einer Ausstellung) |
            Paseo (Cuadros de una exposición) | Promenade (Schilderijen van een tentoonstelling) |
            Прогулка («Картинки с выставки») | 프롬나드 (전람회의 그림) | プロムナード（展覧会の絵） |
            Promenád (Egy kiállítás képei) | Passeio (Quadros de uma exposição) | نزهة (صور من معرض) |
            Promenade (Bilder fra en utstilling) | Promenada (Obrazki z wystawy) | Dạo bước (Những bức tranh triển lãm) |
            โพรเมอนาด (ภาพจากนิทรรศการ)""",
    },
    {
        "slug": "old_hundredth", "bpm": [72, 80, 88], "bar": 8, "beat": 2, "style": "hold",
        "melody": """
            G4:4 G4:2 F#4:2 | E4:2 D4:2 G4:2 A4:2 | B4:8 | B4:4 B4:2 B4:2 | A4:2 G4:2 C5:2 B4:2 | A4:8 |
            G4:4 A4:2 B4:2 | A4:2 G4:2 E4:2 F#4:2 | G4:8 | D5:4 B4:2 G4:2 | A4:2 C5:2 B4:2 A4:2 | G4:8""",
        "chords": "G | Em,G | G | G | D,G | D | G | D,C | G | G | D | G",
        "titles": """Old Hundredth | 诗篇第一百篇 | 詩篇第一百篇 | Le Psaume 100 | Salmo 100 | Psalm 100 | Salmo 100 | Psalm 100 |
            Псалом 100 | 시편 100편 | 詩編第100編 | A 100. zsoltár | Salmo 100 | المزمور المئة | Salme 100 | Psalm 100 |
            Thánh vịnh 100 | สดุดีบทที่ 100""",
    },
    {
        "slug": "daisy_bell", "bpm": [100, 110, 120], "bar": 3, "beat": 1, "style": "oom",
        "melody": """
            G5:3 | E5:3 | C5:3 | G4:3 | A4 B4 C5 | A4:2 C5 | G4:3 | r:3 |
            D5:3 | G5:3 | E5:3 | C5:3 | A4 B4 C5 | D5:2 E5 | D5:3 | r:3 |
            E5 F5 E5 | D5 G5:2 | E5 D5:2 | C5:3 | D5 E5 C5 | A4:2 C5 | A4 G4:2 | r:3 |
            C5:2 E5 | D5:2 G4 | C5:2 E5 | D5:2 D5 | E5 F5 G5 | E5 C5:2 | D5 G4:2 | C5:3""",
        "chords": """C | C | C | C | F | F | C | C | G | G | C | C | D7 | D7 | G7 | G7 |
            C | G7 | C | C | F | F | C | C | C | G7 | C | G7 | C | F | G7 | C""",
        "titles": """Daisy Bell (A Bicycle Built for Two) | 双人自行车 | 雙人腳踏車 | Daisy Bell (Une bicyclette pour deux) |
            Daisy Bell (Una bicicletta per due) | Daisy Bell (Ein Fahrrad für zwei) | Daisy Bell (Una bicicleta para dos) |
            Daisy Bell (Een fiets voor twee) | Дейзи Белл (Велосипед на двоих) | 데이지 벨 (2인용 자전거) |
            デイジー・ベル（二人乗りの自転車） | Daisy Bell (Kétszemélyes kerékpár) | Daisy Bell (Uma bicicleta para dois) |
            ديزي بيل (دراجة لشخصين) | Daisy Bell (En sykkel for to) | Daisy Bell (Rower dla dwojga) |
            Daisy Bell (Chiếc xe đạp đôi) | เดซี่ เบลล์ (จักรยานสำหรับสองคน)""",
    },
    {
        "slug": "cello_suite_prelude", "bpm": [120, 132, 144], "bar": 16, "beat": 8, "style": "hold",
        "bars_per_period": 1,
        "melody": """
            G3 D4 B4 A4 B4 D4 B4 D4 G3 D4 B4 A4 B4 D4 B4 D4 | G3 E4 C5 B4 C5 E4 C5 E4 G3 E4 C5 B4 C5 E4 C5 E4 |
            G3 F#4 C5 B4 C5 F#4 C5 F#4 G3 F#4 C5 B4 C5 F#4 C5 F#4 | G3 G4 B4 A4 B4 G4 B4 G4 G3 G4 B4 A4 B4 G4 B4 F#4 |
            G3 D4 B4 A4 B4 D4 B4 D4 G3 D4 B4 A4 B4 D4 B4 D4 | G3:8""",
        "chords": "G | C/G | D7/G | G | G | G",
        "titles": """Prelude from Cello Suite No. 1 | 第一号大提琴组曲·前奏曲 | 第一號大提琴組曲·前奏曲 |
            Prélude de la Suite pour violoncelle n° 1 | Preludio dalla Suite per violoncello n. 1 | Präludium aus der Cellosuite Nr. 1 |
            Preludio de la Suite para violonchelo n.º 1 | Prelude uit de Cellosuite nr. 1 | Прелюдия из Сюиты для виолончели № 1 |
            무반주 첼로 모음곡 1번 전주곡 | 無伴奏チェロ組曲第1番 プレリュード | Prelúdium az 1. gordonkaszvitből |
            Prelúdio da Suíte para violoncelo n.º 1 | افتتاحية متتالية التشيلو رقم 1 | Preludium fra Cellosuite nr. 1 |
            Preludium z I Suity wiolonczelowej | Khúc dạo đầu Tổ khúc cello số 1 | พรีลูดจากชุดเพลงเชลโลหมายเลข 1""",
    },
    {
        "slug": "hava_nagila", "bpm": [100, 110, 120, 130], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            E4:3 G#4 F4:2 E4:2 | G#4:3 B4 A4:2 G#4:2 | A4:3 C5 B4:2 A4:2 | G#4:2 F4:2 F4:2 E4:2 |
            E4:3 G#4 F4:2 E4:2 | G#4:3 B4 A4:2 G#4:2 | A4:3 C5 B4:2 A4:2 | G#4:2 F4:2 E4:4""",
        "chords": "E | E | Dm | E | E | E | Dm | E",
        "titles": """Hava Nagila | 哈瓦那吉拉 | 哈瓦那吉拉 | Hava Nagila | Hava Nagila | Hava Nagila | Hava Nagila | Hava Nagila |
            Хава нагила | 하바 나길라 | ハヴァ・ナギラ | Hava Nagila | Hava Nagila | هافا ناغيلا | Hava Nagila | Hava Nagila |
            Hava Nagila | ฮาวา นากีลา""",
    },
    {
        "slug": "bourree_in_e_minor", "bpm": [100, 110, 120], "bar": 8, "beat": 2, "style": "oom",
        "melody": """
            E5 F#5 |
            G5:2 F#5 E5 D#5:2 E5 F#5 | B4:2 C#5 D#5 E5:2 D5 C5 | B4:2 A4 G4 F#4:2 G4 A4 | B4 A4 G4 F#4 E4:2 E5 F#5 |
            G5:2 F#5 E5 D#5:2 E5 F#5 | B4:2 C#5 D#5 E5:2 D5 C5 | B4:2 A4 G4 F#4:2 G4 A4 | B4 A4 G4 F#4 E4:4""",
        "chords": "Em | Em,B7 | B7,Am | G,D | Em | Em,B7 | B7,Am | G,D | Em",
        "titles": """Bourrée in E minor | e小调布雷舞曲 | e小調布雷舞曲 | Bourrée en mi mineur | Bourrée in mi minore |
            Bourrée in e-Moll | Bourrée en mi menor | Bourrée in e-klein | Бурре ми минор | 부레 e단조 | ブーレ ホ短調 |
            e-moll bourrée | Bourrée em mi menor | بوريه في مي الصغير | Bourrée i e-moll | Bourrée e-moll |
            Bourrée cung Mi thứ | บูร์เรในอีไมเนอร์""",
    },
]

# Catalogue ids: ORDER[i] is the song with id i (None: no song yet). The daily sign-in gives 88, 63..73;
# records 88..99 are the gift songs the free tab lists first; 83..86 are the video songs.
ORDER = [
    'brahms_lullaby', 'twinkle_twinkle', 'ode_to_joy', 'mary_had_a_little_lamb',  # 0-3
    'frere_jacques', 'jingle_bells', 'au_clair_de_la_lune', 'yankee_doodle',  # 4-7
    'this_old_man', 'go_tell_aunt_rhody', 'lightly_row', 'all_my_ducklings',  # 8-11
    'hot_cross_buns', 'london_bridge', 'row_your_boat', 'old_macdonald',  # 12-15
    'farmer_in_the_dell', 'minuet_in_g', 'itsy_bitsy_spider', 'eine_kleine_nachtmusik',  # 16-19
    'skip_to_my_lou', 'greensleeves', 'pop_goes_the_weasel', 'canon_in_d',  # 20-23
    'spring', 'ach_du_lieber_augustin', 'clementine', 'mountain_king',  # 24-27
    'auld_lang_syne', 'camptown_races', 'when_the_saints', 'amazing_grace',  # 28-31
    'oh_susanna', 'turkish_march', 'aura_lee', 'prelude_in_c',  # 32-35
    'michael_row', 'surprise_symphony', 'coming_round_the_mountain', 'morning_mood',  # 36-39
    'kumbaya', 'blue_danube', 'old_folks_at_home', 'symphony_40',  # 40-43
    'swing_low', 'new_world_largo', 'my_bonnie', 'the_entertainer',  # 44-47
    'scarborough_fair', 'fifth_symphony', 'drunken_sailor', 'jesu_joy',  # 48-51
    'korobeiniki', 'bridal_chorus', 'gymnopedie', 'sonata_facile',  # 52-55
    'jupiter', 'toccata_and_fugue', 'happy_birthday', 'spanish_romance',  # 56-59
    'the_moldau', 'promenade', 'daisy_bell', 'silent_night',  # 60-63
    'o_tannenbaum', 'joy_to_the_world', 'o_come_all_ye_faithful', 'hark_the_herald',  # 64-67
    'good_king_wenceslas', 'god_rest_ye', 'away_in_a_manger', 'the_first_noel',  # 68-71
    'jolly_old_st_nicholas', 'up_on_the_housetop', 'cello_suite_prelude', 'hava_nagila',  # 72-75
    'bourree_in_e_minor', None, None, None,  # 76-79
    None, None, None, 'fur_elise',  # 80-83
    'deck_the_halls', 'swan_lake', 'can_can', None,  # 84-87
    'we_wish_you', 'we_three_kings', 'angels_we_have_heard', 'carol_of_the_bells',  # 88-91
    'sakura', 'arirang', 'jasmine_flower', 'old_hundredth',  # 92-95
    'santa_lucia', 'la_cucaracha', 'alouette', 'sur_le_pont_d_avignon',  # 96-99
]
