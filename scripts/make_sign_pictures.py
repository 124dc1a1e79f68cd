#!/usr/bin/python3
"""Draws the road and zone signs of the driving scene and the showroom's logo into
data/pictures/signs/.

Run it after changing a sign's wording or a town's colour; the pictures are committed, so the game
and its tests never need it. Needs Debian's python3-pil and fonts-dejavu-core.
"""
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

OUT = Path(__file__).resolve().parent.parent / "data" / "pictures" / "signs"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Each town's colour, the same as its roofs and signs in the scene.
TOWNS = {
    "Millbrook": (196, 72, 52),
    "Eastwick": (46, 112, 200),
    "Stonegate": (214, 162, 30),
    "Pinecrest": (52, 130, 70),
}
FULL_NAMES = {"Eastwick": "Eastwick Harbour"}


def font(size):
    return ImageFont.truetype(BOLD, size)


def centred(draw, box, text, size, fill):
    f = font(size)
    while draw.textlength(text, font=f) > (box[2] - box[0]) * 0.92 and size > 10:
        size -= 2
        f = font(size)
    l, t, r, b = draw.textbbox((0, 0), text, font=f)
    x = box[0] + ((box[2] - box[0]) - (r - l)) / 2 - l
    y = box[1] + ((box[3] - box[1]) - (b - t)) / 2 - t
    draw.text((x, y), text, font=f, fill=fill)


def arrow_up(draw, cx, top, bottom, width, fill):
    head = width * 1.6
    draw.polygon([(cx, top), (cx - head, top + head * 1.1), (cx + head, top + head * 1.1)], fill=fill)
    draw.rectangle([cx - width / 2, top + head, cx + width / 2, bottom], fill=fill)


def speed_limit():
    im = Image.new("RGB", (256, 256), (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.ellipse([8, 8, 248, 248], fill=(210, 30, 30))
    d.ellipse([38, 38, 218, 218], fill=(255, 255, 255))
    centred(d, (38, 38, 218, 218), "100", 92, (20, 20, 20))
    im.save(OUT / "Limit100.png")


def zone_board(name, text, colour):
    im = Image.new("RGB", (512, 256), colour)
    d = ImageDraw.Draw(im)
    d.rectangle([10, 10, 501, 245], outline=(255, 255, 255), width=10)
    centred(d, (20, 20, 492, 236), text, 130, (255, 255, 255))
    im.save(OUT / f"{name}.png")


def town_board(town, colour):
    im = Image.new("RGB", (512, 192), (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 0, 511, 191], fill=colour)
    d.rectangle([10, 10, 501, 181], outline=(255, 255, 255), width=6)
    centred(d, (24, 20, 488, 172), FULL_NAMES.get(town, town), 84, (255, 255, 255))
    im.save(OUT / f"Town{town}.png")


def direction_board(town, colour):
    # Motorway green with the town's colour as a band, so the sign reads "road sign" first.
    im = Image.new("RGB", (512, 256), (22, 104, 62))
    d = ImageDraw.Draw(im)
    d.rectangle([8, 8, 503, 247], outline=(255, 255, 255), width=6)
    d.rectangle([20, 196, 491, 232], fill=colour)
    arrow_up(d, 72, 40, 180, 22, (255, 255, 255))
    centred(d, (130, 40, 490, 120), FULL_NAMES.get(town, town), 72, (255, 255, 255))
    centred(d, (130, 118, 490, 186), "1.5 km", 54, (255, 255, 255))
    im.save(OUT / f"Ahead{town}.png")


def showroom_logo():
    im = Image.new("RGB", (1024, 256), (24, 28, 36))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 200, 1023, 255], fill=(242, 140, 26))
    centred(d, (20, 10, 1004, 196), "HAULAGE TRUCKS", 120, (255, 255, 255))
    im.save(OUT / "Showroom.png")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    speed_limit()
    showroom_logo()
    zone_board("Jobs", "JOBS", (235, 150, 20))
    zone_board("Pickup", "PICKUP", (30, 120, 230))
    zone_board("Drop", "DROP", (30, 170, 70))
    for town, colour in TOWNS.items():
        town_board(town, colour)
        direction_board(town, colour)


if __name__ == "__main__":
    main()
