// One hauling job of the catalogue: where it goes, how long it may take, what it pays and the
// texts the job list, the job board and the result page show. A plain record; the designer fills
// it in data/prefabs/JobCatalogue.json and no code ever writes it.
#pragma once
#include "platform/ComponentRegistry.h"

#include <glm/vec3.hpp>
#include <string>

struct Missions {
    glm::vec3 _pickUpPoint{0.0f};
    glm::vec3 _dropPoint{0.0f};
    float _timers = 0.0f; // seconds allowed
    int _trailerIndex = 0;
    int _keyIndex = 0; // unlock number: the job is open while the key with this decimal text exists
    float _expPoints = 0.0f;
    float _cashPoints = 0.0f;
    int _cityNo = 0; // as typed by the designer; the city is the list position
    std::string _shipMentTitle;
    std::string _destination;
    std::string _product;
    std::string _time;
    std::string _distance;
    std::string CouriorCompany;
    std::string CityName;
    std::string CouriorType;
    std::string CouriorCity;
    std::string ShowDistance;
    std::string ShowTime;

    static void describe(RecordType<Missions>& t) {
        t.field("_pickUpPoint", &Missions::_pickUpPoint)
            .field("_dropPoint", &Missions::_dropPoint)
            .field("_timers", &Missions::_timers)
            .field("_trailerIndex", &Missions::_trailerIndex)
            .field("_keyIndex", &Missions::_keyIndex)
            .field("_expPoints", &Missions::_expPoints)
            .field("_cashPoints", &Missions::_cashPoints)
            .field("_cityNo", &Missions::_cityNo)
            .field("_shipMentTitle", &Missions::_shipMentTitle)
            .field("_destination", &Missions::_destination)
            .field("_product", &Missions::_product)
            .field("_time", &Missions::_time)
            .field("_distance", &Missions::_distance)
            .field("CouriorCompany", &Missions::CouriorCompany)
            .field("CityName", &Missions::CityName)
            .field("CouriorType", &Missions::CouriorType)
            .field("CouriorCity", &Missions::CouriorCity)
            .field("ShowDistance", &Missions::ShowDistance)
            .field("ShowTime", &Missions::ShowTime);
    }
};
